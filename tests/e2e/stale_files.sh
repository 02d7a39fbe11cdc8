#!/usr/bin/env bash
# A game killed outright (SIGKILL: kill -9, the power going, a frozen game
# ended by force) leaves its two music files. The next game started with the
# same temporary directory removes them, and only them: never the files of a
# game still running beside it, a file of another user, another name, or what
# a link of our name points to. The new game's music plays.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo sox
generated="$(dirname "$bin")/generated"

# sweepable_files <dir>: what a sweep may delete there, stricter than
# music_files: the regular files of ours named exactly as the Linux game names its own.
sweepable_files() {
  find "$1" -maxdepth 1 -type f -user "$(id -u)" -regextype posix-extended -regex '.*/MIR[0-9A-F]{12}\.TMP' | sort
}

tmp=$(mktemp -d)
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT

# ---------------------------------------------------------------- a killed game
start_game_in "$tmp" "$bin"
mapfile -t killed < <(sweepable_files "$tmp")
[ "${#killed[@]}" -eq 2 ] || fail "expected 2 music files, found ${#killed[@]}"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
[ "$(sweepable_files "$tmp" | wc -l)" -eq 2 ] || fail "SIGKILL left no music files: nothing to test"
echo "SIGKILL left its pair: $(basename -a "${killed[@]}" | xargs)"

# What is not ours: a link of our name, other names, another user's file of our name.
echo victim >"$outside/victim"
ln -s "$outside/victim" "$tmp/MIR00000000000A.TMP"
not_ours=("$tmp/MIR00000000000B.tmp" "$tmp/MIR0000B.TMP" "$tmp/notes.txt")
if [ "$(id -u)" -eq 0 ]; then
  not_ours+=("$tmp/MIR00000000000C.TMP")
fi
for f in "${not_ours[@]}"; do echo "not ours" >"$f"; done
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$tmp/MIR00000000000C.TMP"
else
  echo "not root: no file of another user"
fi

# ---------------------------------------------------------------- the next game
record_sound "$outside"
start_game_in "$tmp" "$bin"
export ALSOFT_DRIVERS=null
for f in "${killed[@]}"; do
  [ ! -e "$f" ] || fail "the killed game's $(basename "$f") is still there"
done
mapfile -t fresh < <(sweepable_files "$tmp")
[ "${#fresh[@]}" -eq 2 ] || fail "expected the new game's 2 music files, found ${#fresh[@]}"
for f in "${fresh[@]}"; do holds_a_track "$f" "$generated" || fail "$f does not hold a track's exact bytes"; done
[ -L "$tmp/MIR00000000000A.TMP" ] || fail "the link of our name was removed"
[ "$(cat "$outside/victim")" = victim ] || fail "the link's target was changed"
for f in "${not_ours[@]}"; do
  [ "$(cat "$f" 2>/dev/null)" = "not ours" ] || fail "$(basename "$f") was touched"
done
echo "the next game removed the killed game's pair and nothing else: ${#not_ours[@]} files and a link stay"

# ---------------------------------------------------------------- a second game beside it
TMPDIR=$tmp "$bin" >"$outside/second.log" 2>&1 &
second=$!
for _ in $(seq 1 200); do
  [ "$(sweepable_files "$tmp" | wc -l)" -ge 4 ] && break
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
mapfile -t beside < <(sweepable_files "$tmp")
[ "${#beside[@]}" -eq 4 ] || { cat "$outside/second.log" >&2; fail "expected 4 music files with two games, found ${#beside[@]}"; }
for f in "${fresh[@]}"; do holds_a_track "$f" "$generated" || fail "the second game touched the first one's $(basename "$f")"; done
kill -TERM "$second"
wait "$second" 2>/dev/null || true
[ "$(sweepable_files "$tmp")" = "$(printf '%s\n' "${fresh[@]}")" ] || fail "after the second game only the first one's pair should stay"
echo "a second game beside it kept its own pair and left the first one's alone"

# ---------------------------------------------------------------- the music plays
sleep 2
rm -f "$tmp/MIR00000000000A.TMP" "${not_ours[@]}"
quit_game
[ -s "$WAV" ] || fail "nothing was played"
level=$(rms "$WAV" 1 2)
audible "$level" || fail "the next game's music is silent (RMS $level)"
echo "the next game's title music plays (RMS $level) and Escape leaves nothing"
