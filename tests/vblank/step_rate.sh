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

# pace <hz> <draw ms>: plays 10 s standing at the start place and prints
# "steps/s frames/s steps-left-out/s pictures-that-left-out-steps-after-fewer-than-5"
# over the last 8 s.
pace() {
  local log
  log=$(mktemp)
  export LD_PRELOAD=$shim VELMORA_VBLANK_HZ=$1 VELMORA_DRAW_MS=$2 VELMORA_STEP_LOG=$log VELMORA_SKIP_DRAWS=1
  start_game "$game"
  unset LD_PRELOAD VELMORA_VBLANK_HZ VELMORA_DRAW_MS VELMORA_STEP_LOG VELMORA_SKIP_DRAWS
  key space
  sleep 10
  quit_game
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
