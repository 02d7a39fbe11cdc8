#!/usr/bin/env bash
# Runs from any checkouts on this machine share the cached Wine prefix: while
# one run's game plays in it, another run that wants the prefix waits for the
# first to end instead of ending the game with its own session's end (a game
# ended that way exits with 0 and says nothing, as if it had never started).
# Usage: wine_shared_prefix.sh <velmora.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" flock xdotool xwininfo
wine_workspace cached

start_wine_game "$exe"
other_log=$work/other.log
# The other run, as from another checkout: without this script's hold on the prefix.
"$here/../../../tools/windows/wine-run.sh" cmd /c exit 0 >"$other_log" 2>&1 {WINE_PREFIX_LOCK}>&- &
other=$!
sleep 5
kill -0 "$other" 2>/dev/null || { cat "$other_log" >&2; fail "the other run did not wait for the prefix"; }
grep -q 'waiting for it to end' "$other_log" || { cat "$other_log" >&2; fail "the other run does not say that it waits"; }
kill -0 "$GAME_PID" 2>/dev/null || game_did_not_start
[ -n "$(xdotool search --name '^Velmora$' 2>/dev/null)" ] || fail "the game's window went while the other run waited"
echo "while the game plays, the other run waits: $(head -n 1 "$other_log")"
quit_game "$work"
# This run's session ends with the script; only then does the other one start.
wine_stop
trap 'rm -rf "$work"' EXIT
exec {WINE_PREFIX_LOCK}>&-
rc=0
wait "$other" || rc=$?
[ "$rc" -eq 0 ] || { cat "$other_log" >&2; fail "the other run ended with $rc once the prefix was free"; }
echo "the game quit with 0; then the other run had the prefix and ended with 0"
