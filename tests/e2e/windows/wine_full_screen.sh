#!/usr/bin/env bash
# The Windows game's full screen under Wine on a private 1920 x 1080 display:
# F11 covers the screen with the picture between black bars and the life
# triangle where the scaling puts it; Alt+Enter gives the 640 x 400 window back
# at its place. Usage: wine_full_screen.sh <velmora.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" != inside ]; then
  exec env -u DISPLAY VELMORA_SCREEN=1920x1080 "$here/../../../tools/with-display.sh" bash "$0" "$exe" inside
fi
source "$here/../lib.bash"
source "$here/../../../tools/windows/wine.bash"

work=$(mktemp -d)
export WINEPREFIX
WINEPREFIX=$(wine_cached_prefix) || fail "could not make a Wine prefix"
cleanup() {
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
shots=${VELMORA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
wine_start

GAME_TMP=$work/run
mkdir -p "$GAME_TMP"
(cd "$(dirname "$exe")" && exec "$WINE" "$exe") >"$GAME_TMP.log" 2>&1 &
GAME_PID=$!
wait_for_window 300
sleep 1
full_screen_round_trip wine "$shots"
key Escape
for _ in $(seq 1 100); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
rc=0
wait "$GAME_PID" || rc=$?
[ "$rc" -eq 0 ] || { cat "$GAME_TMP.log" >&2; fail "exit code $rc"; }
