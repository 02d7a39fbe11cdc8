#!/usr/bin/env bash
# Replays across the two builds: the autopilot's whole game recorded by the
# Linux build (its unit test) and a game played by keys in the Linux game
# (walking, turning, a thrust, the realms, a pause, a death in Chaos and the
# next attempt) play on the Windows game under Wine with every digest the
# same; a game played by keys in the Windows game (recorded into
# %LOCALAPPDATA%\Velmora) plays on the Linux game the same; a damaged file
# gets its one line and exit code 2 on Windows too.
# Usage: wine_replay.sh <velmora.exe> <Linux velmora> <Linux velmora_tests>
set -euo pipefail
exe=$(realpath "$1")
linux_game=$(realpath "$2")
linux_tests=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool
wine_workspace cached

# wine_check <file>: the Windows game checks the replay without a window; fails
# unless it ends with exit code 0 and every digest matched.
wine_check() {
  local rc=0 out
  wine_replay "$1" --check || rc=$?
  out=$(tr -d '\r' <"$work/wine.out")
  grep -v '^Uniform' <<<"$out" || true
  [ "$rc" -eq 0 ] || fail "the Windows game checked $1 with exit code $rc"
  grep -Eq '^replay .*: [0-9]+ steps, [1-9][0-9]* checkpoints matched' <<<"$out" || fail "no matched checkpoints for $1"
}

# wine_replay <file> [words...]: the Windows game given --replay <file> and
# the words, its output in $work/wine.out (a file: Wine's services, which live
# on, would hold a pipe open); returns its exit code.
wine_replay() {
  local file=$1
  shift
  (cd "$(dirname "$exe")" && WINEDEBUG=-all exec "$WINE" "$(basename "$exe")" --replay "$(wine_path "$file")" "$@") \
    >"$work/wine.out" 2>&1
}

# The autopilot's whole game, recorded by the Linux unit test.
VELMORA_KEEP_REPLAY="$work/autopilot.velmora-replay" ALSOFT_DRIVERS=null \
  "$linux_tests" --gtest_filter='Runs/RecordedRunTest.PlaysAgainWithEveryDigestTheSame/TheAutopilotsWholeGame' >"$work/unit.log" 2>&1 \
  || { cat "$work/unit.log"; fail "the Linux unit test of the autopilot's replay failed"; }
wine_check "$work/autopilot.velmora-replay"

# A game by keys on Linux, checked on Windows.
start_game "$linux_game" --record "$work/linux-keys.velmora-replay"
play_by_keys 150
wine_check "$work/linux-keys.velmora-replay"

# A game by keys on Windows, checked on Linux.
start_wine_game "$exe"
play_by_keys 150
windows_run="$(wine_state_folder)/run-1.velmora-replay"
[ -f "$windows_run" ] || fail "the Windows game recorded no run in %LOCALAPPDATA%\\Velmora"
out=$(XDG_STATE_HOME="$work/state" TMPDIR="$work" "$linux_game" --replay "$windows_run" --check 2>&1) \
  || fail "the Linux game checked the Windows game's run with exit code $?: $out"
grep -v '^Uniform' <<<"$out"

# A damaged file: one line naming it, exit code 2.
head -c 40 "$work/autopilot.velmora-replay" >"$work/cut.velmora-replay"
rc=0
wine_replay "$work/cut.velmora-replay" --check || rc=$?
out=$(tr -d '\r' <"$work/wine.out")
echo "$out"
[ "$rc" -eq 2 ] || fail "a cut-off replay gave exit code $rc on Windows, not 2"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q '^replay .*cut\.velmora-replay: cut off after 40 bytes$' <<<"$out" \
  || fail "a cut-off replay did not get its one line on Windows"
echo "replays play alike on both builds"
