#!/usr/bin/env bash
# Pictures between the steps on simulated displays of 50 to 240 Hz, the hero
# walking straight ahead: a picture each refresh (within 2 %), 60 steps a
# second with none left out, and the game time shown moving on by an even
# amount from one picture to the next (standard deviation within a tenth of
# the mean). The draw calls fill nothing (the shim's VELMORA_SKIP_DRAWS), as a
# graphics card would take them, and with nothing to fill the rasteriser keeps
# no threads of its own.
set -euo pipefail
game=$1
shim=$2
source "$(dirname "$0")/../e2e/lib.bash"
require_programs xdotool xwininfo

# walk <hz>: plays 8 s walking from the start place; prints the step log's
# "steps/s pictures/s left-out/s early" and "pictures/s mean sd" of the game time shown.
walk() {
  local log
  log=$(mktemp)
  export LD_PRELOAD=$shim VELMORA_VBLANK_HZ=$1 VELMORA_DRAW_MS=1 VELMORA_STEP_LOG=$log VELMORA_SKIP_DRAWS=1 \
    LP_NUM_THREADS=0
  start_game "$game"
  unset LD_PRELOAD VELMORA_VBLANK_HZ VELMORA_DRAW_MS VELMORA_STEP_LOG VELMORA_SKIP_DRAWS LP_NUM_THREADS
  key space
  sleep 0.5
  xdotool keydown w
  sleep 8
  xdotool keyup w
  quit_game
  echo "$(step_rates "$log") $(shown_evenness "$log")"
  rm -f "$log"
}

failed=0
for hz in ${SMOOTH_RATES:-50 60 75 120 144 165 240}; do
  read -r steps _ dropped _ pictures mean sd < <(walk "$hz")
  echo "$hz Hz: $pictures pictures/s, $steps steps/s, $dropped left out/s, game time shown $mean +- $sd steps a picture"
  if ! awk -v p="$pictures" -v hz="$hz" 'BEGIN { exit !(p >= 0.98 * hz && p <= 1.02 * hz) }'; then
    echo "FAIL: $hz Hz drew $pictures pictures a second" >&2
    failed=1
  fi
  if ! awk -v s="$steps" -v d="$dropped" 'BEGIN { exit !(s >= 59.5 && s <= 60.5 && d == 0) }'; then
    echo "FAIL: $hz Hz ran $steps steps a second and left out $dropped" >&2
    failed=1
  fi
  if ! awk -v m="$mean" -v sd="$sd" 'BEGIN { exit !(m > 0 && sd <= 0.1 * m) }'; then
    echo "FAIL: $hz Hz showed game time unevenly: $mean +- $sd steps a picture" >&2
    failed=1
  fi
done
exit $failed
