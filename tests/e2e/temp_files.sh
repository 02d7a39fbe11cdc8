#!/usr/bin/env bash
# The music's temporary files as the real game makes them: two owner-only
# "MIR*.TMP" copies of the tracks while it runs, none after SIGTERM, and an
# unusable temporary directory named, the game falling back on /tmp.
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
remove_game_files

# An unusable temporary directory: named with the system's reason, and the
# music goes to /tmp instead; the game plays and leaves nothing there either.
GAME_TMP=$(mktemp -d)
TMPDIR=/nonexistent/velmora XDG_CONFIG_HOME=$GAME_TMP/config "$bin" >"$GAME_TMP.log" 2>&1 &
GAME_PID=$!
wait_for_window 200
mapfile -t held < <(find "/proc/$GAME_PID/fd" -lname '/tmp/MIR*.TMP' -printf '%l\n' | sort -u)
said=$(grep -cxF 'Velmora: the temporary folder "/nonexistent/velmora/" cannot hold the music (No such file or directory); using "/tmp/" instead' "$GAME_TMP.log" || true)
key space
quit_game
[ "$said" -eq 1 ] || fail "the unusable temporary directory was said $said times"
[ "${#held[@]}" -eq 2 ] || fail "expected the game to hold 2 music files in /tmp, found ${#held[@]}"
for f in "${held[@]}"; do [ ! -e "$f" ] || fail "$f was left in /tmp"; done
echo "unusable temporary directory: named with its reason, the music in /tmp, nothing left there"
