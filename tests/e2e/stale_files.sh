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

# music_files <dir>: the regular files of ours there named as the game names its own.
music_files() {
  find "$1" -maxdepth 1 -type f -user "$(id -u)" -regextype posix-extended -regex '.*/MIR[0-9A-F]{12}\.TMP' | sort
}

# holds_a_track <file>: the file holds one track's exact bytes.
holds_a_track() {
  cmp -s "$1" "$generated/title_theme.ogg" || cmp -s "$1" "$generated/attempt_theme.ogg"
}

tmp=$(mktemp -d)
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT

# ---------------------------------------------------------------- a killed game
start_game_in "$tmp" "$bin"
mapfile -t killed < <(music_files "$tmp")
[ "${#killed[@]}" -eq 2 ] || fail "expected 2 music files, found ${#killed[@]}"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
[ "$(music_files "$tmp" | wc -l)" -eq 2 ] || fail "SIGKILL left no music files: nothing to test"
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
wav=$outside/played.wav
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$wav" >"$outside/alsoft.conf"
export ALSOFT_CONF=$outside/alsoft.conf ALSOFT_DRIVERS=wave
start_game_in "$tmp" "$bin"
export ALSOFT_DRIVERS=null
for f in "${killed[@]}"; do
  [ ! -e "$f" ] || fail "the killed game's $(basename "$f") is still there"
done
mapfile -t fresh < <(music_files "$tmp")
[ "${#fresh[@]}" -eq 2 ] || fail "expected the new game's 2 music files, found ${#fresh[@]}"
for f in "${fresh[@]}"; do holds_a_track "$f" || fail "$f does not hold a track's exact bytes"; done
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
  [ "$(music_files "$tmp" | wc -l)" -ge 4 ] && break
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
mapfile -t beside < <(music_files "$tmp")
[ "${#beside[@]}" -eq 4 ] || { cat "$outside/second.log" >&2; fail "expected 4 music files with two games, found ${#beside[@]}"; }
for f in "${fresh[@]}"; do holds_a_track "$f" || fail "the second game touched the first one's $(basename "$f")"; done
kill -TERM "$second"
wait "$second" 2>/dev/null || true
[ "$(music_files "$tmp")" = "$(printf '%s\n' "${fresh[@]}")" ] || fail "after the second game only the first one's pair should stay"
echo "a second game beside it kept its own pair and left the first one's alone"

# ---------------------------------------------------------------- the music plays
sleep 2
rm -f "$tmp/MIR00000000000A.TMP" "${not_ours[@]}"
quit_game
[ -s "$wav" ] || fail "nothing was played"
rms=$(sox "$wav" -n trim 1 2 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the next game's music is silent (RMS $rms)"
echo "the next game's title music plays (RMS $rms) and Escape leaves nothing"
