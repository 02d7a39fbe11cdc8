#!/usr/bin/env bash
# The settings file's edges with the real game, each with M (which mutes and
# saves): a dead game's settings.ini.new goes at the start, a link to a file
# not made yet stays a link, a read-only file is never written, and CR-only
# lines are read one by one and kept so.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo
private_settings
folder="$GAME_CONFIG/velmora"
file="$folder/settings.ini"

# mute_and_quit: starts the game, presses M, quits; GAME_SAID is what it wrote.
mute_and_quit() {
  start_game "$bin"
  key m
  sleep 0.5
  GAME_SAID=$(cat "$GAME_TMP.log")
  quit_game
}

# A new file left by a game killed while saving.
printf 'music_volume = 30\n' >"$file"
printf 'music_vol' >"$file.new"
start_game "$bin"
[ ! -e "$file.new" ] || fail "the dead game's settings.ini.new is still there after the start"
key space
quit_game
echo "a dead game's settings.ini.new: gone at the start"

# A link to a file not made yet.
rm -f "$file"
ln -s "$work/dotfiles/settings.ini" "$file"
mkdir -p "$work/dotfiles"
mute_and_quit
[ -L "$file" ] || fail "the link became a regular file"
grep -qx 'muted = 1' "$work/dotfiles/settings.ini" || fail "the link's target was not made with the mute"
echo "a dangling link: still a link, its target made"

# A read-only file.
rm -f "$file"
printf 'music_volume = 30\n' >"$file"
chmod 444 "$file"
mute_and_quit
[ "$(cat "$file")" = "music_volume = 30" ] || fail "the read-only file was written: $(cat "$file")"
[ "$(stat -c %a "$file")" = 444 ] || fail "the read-only file's mode became $(stat -c %a "$file")"
grep -qxF "Velmora: $file: read-only; its settings are used but won't be kept" <<<"$GAME_SAID" ||
  fail "no line saying the read-only file is not kept: $GAME_SAID"
echo "a read-only file: read, never written, said once"

# CR-only lines.
chmod 644 "$file"
printf 'music_volume = 30\rmuted = 0\r' >"$file"
mute_and_quit
[ "$(cat "$file")" = $'music_volume = 30\rmuted = 1\reffects_volume = 100\rfull_screen = 0\rsmooth_motion = 1\r' ] ||
  fail "the CR-only file came back as: $(tr '\r' '|' <"$file")"
! grep -q $'\r' <<<"$GAME_SAID" || fail "a message carries a raw CR"
echo "CR-only lines: read one by one, written back with CR"
