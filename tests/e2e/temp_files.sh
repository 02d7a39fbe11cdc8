#!/usr/bin/env bash
# The music's temporary files as the real game makes them: two owner-only
# "MIR*.TMP" copies of the tracks while it runs, none after SIGTERM, and an
# unusable temporary directory reported as an error with a non-zero exit.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo
generated="$(dirname "$bin")/generated"

start_game "$bin"
music_copies "$GAME_TMP" "$generated"
for f in "${MUSIC_COPIES[@]}"; do
  mode=$(stat -c %a "$f")
  [ "$mode" = "600" ] || fail "$f has mode $mode"
done
echo "two temporary music files with the tracks' bytes, mode 600"

kill -TERM "$GAME_PID"
rc=0
wait "$GAME_PID" || rc=$?
[ "$rc" -ne 0 ] || fail "SIGTERM did not end the game"
left=$(music_files "$GAME_TMP" | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files left after SIGTERM"
echo "none left after SIGTERM (exit status $rc)"
rm -rf "$GAME_TMP" "$GAME_TMP.log"

rc=0
err=$(TMPDIR=/nonexistent/velmora "$bin" 2>&1 >/dev/null) || rc=$?
[ "$rc" -ne 0 ] || fail "an unusable temporary directory did not fail"
grep -q "Resource creation failed!" <<<"$err" || fail "unexpected error output: $err"
echo "unusable temporary directory: exit $rc with \"Resource creation failed!\""
