#!/usr/bin/env bash
# The pause in the real game: P freezes the picture while W is held and the
# attempt goes on at the step it stopped at, with no burst of the paused time;
# moving the focus to another window pauses too, and W held there walks
# nothing when the game is resumed; the music plays on, quieter, while paused,
# and the effects stop (Space held thrusts on, heard, until the pause, then
# nothing with the music at 0); Escape quits from the pause.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
shots_folder display sox
work=$(mktemp -d)
record_sound "$work"

# seconds_played: how far the recording has come, counted from the game's
# start (the wave file's header has no length until the game ends).
seconds_played() {
  echo "$(date +%s.%N) - $started" | bc -l
}

started=$(date +%s.%N)
start_game "$bin"
key space
wait_steps 180
playing_from=$(seconds_played)
sleep 2
playing_to=$(seconds_played)
key p
xdotool windowfocus --sync "$GAME_WIN"
xdotool keydown w
wait_until 5 game_paused
paused_from=$(seconds_played)
shot "$shots/paused-1.png"
sleep 1
shot "$shots/paused-2.png"
sleep 1
paused_to=$(seconds_played)
changed=$(compare -metric AE "$shots/paused-1.png" "$shots/paused-2.png" null: 2>&1 || true)
echo "pixels changed in a paused second with W held: $changed"
[ "${changed%% *}" -eq 0 ] || fail "the paused picture changed"
echo "yellow pixels of the panel's title: $(pause_title_pixels "$shots/paused-1.png")"
shows_pause_panel "$shots/paused-1.png" || fail "no pause panel over the picture"
lines_paused=$(wc -l <"$GAME_STEPS")
xdotool keyup w
sleep 0.3
[ "$(wc -l <"$GAME_STEPS")" -eq "$lines_paused" ] || fail "steps ran while paused"

key p
wait_steps 60
# The pause is the longest gap between two pictures: the steps before and
# after it follow on, and none was left out for the time it lasted.
read -r gap before after dropped <<<"$(awk 'NR > 1 && $1 - t > gap { gap = $1 - t; b = s; a = $2; d = $4 - dp }
  { t = $1; s = $2; dp = $4 } END { print gap, b, a, d }' "$GAME_STEPS")"
echo "longest gap ${gap} us: steps $before before it, $after after, $dropped left out"
[ "$gap" -gt 2000000 ] || fail "no pause in the step log"
[ $((after - before)) -ge 1 ] && [ $((after - before)) -le 5 ] || fail "resumed at step $after after step $before"
[ "$dropped" -eq 0 ] || fail "$dropped steps left out for the paused time"

# Another window takes the focus while W is held: the game pauses, and once
# resumed the W held since then walks nothing until pressed again.
display -title other -geometry 200x200+700+0 logo: &
other_pid=$!
other=$(window_named other 100)
shot "$shots/before-away.png"
xdotool keydown w
wait_steps 3
xdotool windowfocus --sync "$other"
wait_until 5 game_paused
game_paused || fail "the game did not pause when another window took the focus"
xdotool windowfocus --sync "$GAME_WIN"
xdotool key p
wait_steps 90
shot "$shots/back-1.png"
wait_steps 60
shot "$shots/back-2.png"
xdotool keyup w
kill "$other_pid" 2>/dev/null || true
wait "$other_pid" 2>/dev/null || true
held=$(ground_change "$shots/back-1.png" "$shots/back-2.png")
echo "ground pixels changed in a second with W held since before the focus came back: $held"
[ "$held" -lt 1000 ] || fail "a key held in another window walked the hero"
hold w 60
wait_steps 18
shot "$shots/walked.png"
walked=$(ground_change "$shots/back-2.png" "$shots/walked.png")
echo "ground pixels changed by W pressed again: $walked"
[ "$walked" -gt 300 ] || fail "W pressed again did not walk"
# Escape still quits from the pause.
key p
wait_until 5 game_paused
quit_game

playing=$(rms "$WAV" "$playing_from" "$(echo "$playing_to - $playing_from" | bc -l)")
paused=$(rms "$WAV" "$paused_from" "$(echo "$paused_to - $paused_from" | bc -l)")
echo "music RMS while playing: $playing, while paused: $paused"
audible "$paused" || fail "the music stopped while paused"
# Paused it plays at 0.3 of its volume; playing, the open dialogue box may hold it at 0.6.
awk -v p="$paused" -v q="$playing" 'BEGIN { exit !(p < 0.8 * q) }' || fail "the music was not quieter while paused"

# The effects alone, the music at 0: thrusts with Space held, then the pause.
export GAME_CONFIG="$work/config"
mkdir -p "$GAME_CONFIG/velmora"
printf 'music_volume = 0\n' >"$GAME_CONFIG/velmora/settings.ini"
mkdir "$work/effects"
record_sound "$work/effects"
started=$(date +%s.%N)
start_game "$bin"
key space
wait_steps 120
xdotool keydown space
thrusts_from=$(seconds_played)
sleep 1.5
key p
paused_at=$(seconds_played)
sleep 2
xdotool keyup space
quit_game
thrusts=$(rms "$WAV" "$thrusts_from" 1.4)
paused=$(rms "$WAV" "$(echo "$paused_at + 0.3" | bc -l)" 1.5)
echo "effects RMS with Space held: $thrusts, paused with Space still held: $paused"
audible "$thrusts" || fail "no thrust heard before the pause"
awk -v p="$paused" 'BEGIN { exit !(p < 0.001) }' || fail "effects went on while paused"
rm -rf "$work"
