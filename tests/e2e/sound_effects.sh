#!/usr/bin/env bash
# The sound effects as heard, through OpenAL Soft's wave output: each key's
# sound (the thrust, the three realms) starts within 100 ms of the key, M
# silences everything on the title and in play and brings it back, nothing
# clips; a creature on the hero's right is heard on the right; and without
# any sound device the game says so once and plays on.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
sound_check
marks="$work/marks"

start_game "$bin"
sleep 1
key_marked "$WAV" "$marks" m # muted on the title
sleep 1.3
key_marked "$WAV" "$marks" m
sleep 1.3
key space # into the attempt
# The keys' times in the recording, not in the game, decide what music each
# onset must stand out of: these are where each does, far enough apart for
# none to hear the one before.
sleep 2
for k in space f g c; do
  key_marked "$WAV" "$marks" "$k"
  sleep 1.5
done
key_marked "$WAV" "$marks" m # muted in play
sleep 0.6
key space # a thrust while muted
sleep 0.7
key_marked "$WAV" "$marks" m
sleep 1.3
log=$(cat "$GAME_TMP.log")
quit_game
[ -s "$WAV" ] || fail "nothing was played"
! grep -q "Velmora:" <<<"$log" || fail "the game reported a sound problem: $log"

at() { mark_seconds "$WAV" "$(awk -v n="$1" 'NR == n {print $2}' "$marks")"; }
status=0
for n in 3 4 5 6; do
  name=$(awk -v n="$n" 'NR == n {print $1}' "$marks")
  onset=$(onset_ms "$WAV" "$(at "$n")")
  echo "key $name: its sound starts $onset ms after the key"
  { [ "$onset" != none ] && [ "$onset" -le 100 ]; } || { echo "FAIL: key $name: no sound within 100 ms" >&2; status=1; }
done

# From 100 ms after each M, for a second (in play with a thrust amid the silence).
after() { echo "$(at "$1") + 0.1" | bc -l; }
title_muted=$(rms "$WAV" "$(after 1)" 1)
title_again=$(rms "$WAV" "$(after 2)" 1)
play_muted=$(rms "$WAV" "$(after 7)" 1)
play_again=$(rms "$WAV" "$(after 8)" 1)
top=$(peak "$WAV")
echo "RMS on the title muted $title_muted, unmuted $title_again; in play muted $play_muted, unmuted $play_again; peak $top"
awk -v a="$title_muted" -v b="$play_muted" 'BEGIN { exit !(a < 0.0005 && b < 0.0005) }' ||
  { echo "FAIL: M left sound playing" >&2; status=1; }
audible "$title_again" "$play_again" || { echo "FAIL: a second M did not bring the sound back" >&2; status=1; }
awk -v p="$top" 'BEGIN { exit !(p < 1.0) }' || { echo "FAIL: the output clips (peak $top)" >&2; status=1; }
[ "$status" -eq 0 ] || exit 1

# The Beast at the hero's right, its steps played by a replay: from the
# start, a quarter turn left, a few steps, a quarter turn back and up the room
# to stand beside it (it is 5 units left of the hero's start, 100 ahead), then
# a thrust into it at step 379, noted in the recording as it comes.
rm -f "$WAV" "$marks"
script_replay "$bin" "$work/beast.velmora-replay" <<'SCRIPT' >/dev/null
60 none
78 left
24 forward
78 right
138 forward
1 forward thrust
48 forward
60 none
SCRIPT
start_game "$bin" --replay "$work/beast.velmora-replay"
wait_for_step 378
echo "thrust $(stat -c %s "$WAV")" >>"$marks"
replay_shown 300
hit=$(at 1)
before=$(echo "$hit - 1" | bc -l)
left_before=$(rms "$WAV" "$before" 0.9 1)
right_before=$(rms "$WAV" "$before" 0.9 2)
left=$(rms "$WAV" "$hit" 0.6 1)
right=$(rms "$WAV" "$hit" 0.6 2)
# What the strike adds: at least twice the energy on the right as on the left
# (the thrust itself, at the hero, adds to both sides alike).
echo "RMS left / right before the tusk strikes the Beast: $left_before / $right_before; as it strikes: $left / $right"
awk -v l="$left" -v r="$right" -v lb="$left_before" -v rb="$right_before" \
  'BEGIN { exit !(r * r - rb * rb > 2 * (l * l - lb * lb)) }' ||
  fail "the strike on the hero's right was not heard on the right"

# No sound device at all (and a sound log that cannot be written): one line
# says each, and the game plays on.
export ALSOFT_DRIVERS=no-such-driver VELMORA_SOUND_LOG=$work/no/such/folder/sounds.log
unset ALSOFT_CONF
start_game "$bin"
key space
wait_steps 60
key space f c
wait_steps 30
log=$(cat "$GAME_TMP.log")
quit_game
lines=$(grep -c "^Velmora: no sound device could be opened; the game plays without sound$" <<<"$log" || true)
echo "without a device the game said: $(grep "Velmora" <<<"$log" || true)"
[ "$lines" -eq 1 ] || fail "expected the missing device said once, got $lines times"
lines=$(grep -cF "Velmora: cannot write the sound log $VELMORA_SOUND_LOG (No such file or directory); the game goes on without it" <<<"$log" || true)
[ "$lines" -eq 1 ] || fail "expected the unwritable sound log said once, got $lines times"
