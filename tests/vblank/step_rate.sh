#!/usr/bin/env bash
# The game's pace on simulated displays: 60 steps a second of real time (within
# 0.5) at 60, 75 and 144 Hz and with draws slower than one refresh, whatever
# the frame rate comes out as. The draw calls fill nothing (the shim's
# VELMORA_SKIP_DRAWS), as a graphics card would take them; the card's work is
# the draw time at the swap. Where the machine stalls for longer than 5 steps
# (a busy machine shared with other work), the game leaves steps out by design
# and says so in its log; the steps run and left out together must still keep
# the pace, only a picture after the full 5 steps may have left steps out, and
# the check prints how many were left out.
set -euo pipefail
game=$1
shim=$2
source "$(dirname "$0")/../e2e/lib.bash"
require_programs xdotool xwininfo

# Ten seconds standing at the start place, played by a replay.
work_folder
standing=$work/standing.velmora-replay
script_replay "$game" "$standing" <<<"600 none" >/dev/null

# pace <hz> <draw ms>: plays the 10 s standing and prints
# "steps/s frames/s steps-left-out/s pictures-that-left-out-steps-after-fewer-than-5"
# over the last 8 s.
pace() {
  local log
  log=$(mktemp)
  replay_on_display "$game" "$shim" "$standing" "$1" "$2" "$log"
  step_rates "$log"
  rm -f "$log"
}

failed=0
for display in "60 3.5" "75 3.5" "144 3.5" "60 11.5" "75 15.5"; do
  read -r hz draw <<<"$display"
  read -r steps frames dropped early < <(pace "$hz" "$draw")
  echo "$hz Hz, draw $draw ms: $steps steps/s, $frames frames/s, $dropped steps/s left out in stalls"
  if ! awk -v s="$steps" -v d="$dropped" 'BEGIN { exit !(s + d >= 59.5 && s + d <= 60.5) }'; then
    echo "FAIL: $hz Hz with $draw ms draws ran $steps steps a second and left out $dropped" >&2
    failed=1
  fi
  if [ "$early" -ne 0 ]; then
    echo "FAIL: $early pictures left steps out after fewer than 5" >&2
    failed=1
  fi
done
exit $failed
