#!/usr/bin/env bash
# The settings file with the real game: F11 and M are remembered, so the next
# start comes up full screen (and "double" still chooses the window full screen
# goes back to); both volumes at 0 play nothing; each bad file starts
# the game with its one message; a settings folder that cannot be made leaves
# the game playing and quitting with 0.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo sox bc
work=$(mktemp -d)
export GAME_CONFIG="$work/config"
file="$GAME_CONFIG/velmora/settings.ini"

# Full screen, quit, start again: full screen from the start.
start_game "$bin"
key space
wait_steps 60
key F11
wait_steps 90
key m
wait_steps 30
quit_game
grep -qx 'full_screen = 1' "$file" || fail "full screen not kept: $(cat "$file")"
grep -qx 'muted = 1' "$file" || fail "mute not kept: $(cat "$file")"
[ "$(stat -c %a "$file")" = 600 ] || fail "the settings file has mode $(stat -c %a "$file")"
start_game "$bin"
wait_until 5 window_at "1920 1080"
size=$(window_size)
key space
echo "started again after F11: $size"
[ "$size" = "1920 1080" ] || fail "the remembered full screen came up as $size"
quit_game
# "double" still chooses the window that full screen goes back to.
start_game "$bin" double
key space
wait_steps 60
key F11
wait_until 10 window_at "1280 800"
size=$(window_size)
echo "\"double\" started full screen, then F11: $size"
[ "$size" = "1280 800" ] || fail "full screen went back to $size, not the double window"
quit_game
grep -qx 'full_screen = 0' "$file" || fail "leaving full screen was not kept"

# Silent music, as OpenAL's wave output hears it: the title has nothing else,
# and with the effects at 0 too the attempt is silent as well.
printf 'music_volume = 0\neffects_volume = 0\n' >"$file"
# Recorded in a subshell: the games after it play on the null output again.
(
  record_sound "$work"
  start_game "$bin"
  sleep 3
  key space
  wait_steps 1
  sleep 3
  quit_game
  seconds=$(sox --i -D "$WAV")
  awk -v s="$seconds" 'BEGIN { exit !(s > 6) }' || fail "only ${seconds}s recorded"
  title=$(rms "$WAV" 1 2)
  attempt=$(rms "$WAV" "$(echo "$seconds - 3" | bc -l)" 2)
  echo "with both volumes 0, RMS while the title shows: $title, during the attempt: $attempt"
  ! audible "$title" && ! audible "$attempt" || fail "a volume of 0 was heard"
  awk -v a="$title" -v b="$attempt" 'BEGIN { exit !(a < 0.001 && b < 0.001) }' || fail "not silent"
)

# starts_with_message <what> <message>: the game starts with the file as it is
# now, says the message (after the file's name) on its error stream once, and
# quits with 0.
starts_with_message() {
  local said
  start_game "$bin"
  said=$(grep -F "Velmora: $file" "$GAME_TMP.log" || true)
  key space
  quit_game
  echo "$1: $said"
  [ "$(grep -c . <<<"$said")" -eq 1 ] || fail "$1: expected one message, got: $said"
  grep -qF "Velmora: $file$2" <<<"$said" || fail "$1: no message \"$2\""
}

printf 'music_volume = loud\n' >"$file"
starts_with_message "a value of the wrong kind" ':1: music_volume must be a whole number from 0 to 100, not "loud"; using 100'
printf '# mine\nvolume = 3\n' >"$file"
starts_with_message "an unknown key" ':2: unknown key "volume"; left as it is'
printf 'muted = 1\nthis is no setting\n' >"$file"
starts_with_message "a line that does not parse" ':2: "this is no setting" is not a "key = value" line'
printf 'effects_volume = 400\n' >"$file"
starts_with_message "a value out of range" ':1: effects_volume = "400" is out of its range 0 to 100; using 100'
: >"$file"
starts_with_message "an empty file" ': empty; using the default settings'
head -c 4096 /dev/urandom >"$file"
printf '\0' >>"$file"
starts_with_message "a binary file" ': not a text file'
awk 'BEGIN { for (i = 0; i < 5000; i++) print "# a long line of nothing at all, repeated" }' >"$file"
starts_with_message "a huge file" ': larger than 64 KiB'
rm -f "$file"
mkdir "$file"
starts_with_message "a folder" ': not a regular file'
rmdir "$file"

# The settings folder's parent is a file: nothing can be kept, the game plays.
: >"$work/blocked"
GAME_CONFIG="$work/blocked" start_game "$bin"
key space
wait_steps 60
key F11
wait_steps 60
key F11
wait_steps 60
cp "$GAME_TMP.log" "$work/log"
quit_game
n=$(grep -c "settings won't be kept" "$work/log" || true)
echo "unwritable settings folder: $(grep "settings won't be kept" "$work/log" || true)"
[ "$n" -eq 1 ] || fail "expected one line saying the settings won't be kept, found $n"
rm -rf "$work"
