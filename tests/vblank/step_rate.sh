#!/usr/bin/env bash
# The game's pace on simulated displays: 60 steps a second of real time (within
# 0.5) at 60, 75 and 144 Hz and with draws slower than one refresh, whatever
# the frame rate comes out as. The draw calls fill nothing (the shim's
# VELMORA_SKIP_DRAWS), as a graphics card would take them; the card's work is
# the draw time at the swap. On a machine too busy to run 14 pictures a second
# even so, the cap of 5 steps a picture must hold instead (the game slows down
# there by design); the check says which one it made.
set -euo pipefail
game=$1
shim=$2
source "$(dirname "$0")/../e2e/lib.bash"

# pace <hz> <draw ms>: plays 10 s standing at the start place and prints
# "steps/s frames/s" over the last 8 s.
pace() {
  local log
  log=$(mktemp)
  export LD_PRELOAD=$shim VELMORA_VBLANK_HZ=$1 VELMORA_DRAW_MS=$2 VELMORA_STEP_LOG=$log VELMORA_SKIP_DRAWS=1
  start_game "$game"
  unset LD_PRELOAD VELMORA_VBLANK_HZ VELMORA_DRAW_MS VELMORA_STEP_LOG VELMORA_SKIP_DRAWS
  key space
  sleep 10
  quit_game
  awk 'NR == 1 { t0 = $1 }
       $1 >= t0 + 2000000 { if (!start) { start = $1; s0 = $2; n = 0 } end = $1; s1 = $2; n++ }
       END { if (end <= start) { print "0 0"; exit }
             printf "%.2f %.2f\n", (s1 - s0) * 1e6 / (end - start), (n - 1) * 1e6 / (end - start) }' "$log"
  rm -f "$log"
}

failed=0
for display in "60 3.5" "75 3.5" "144 3.5" "60 11.5" "75 15.5"; do
  read -r hz draw <<<"$display"
  read -r steps frames < <(pace "$hz" "$draw")
  echo "$hz Hz, draw $draw ms: $steps steps/s, $frames frames/s"
  if awk -v f="$frames" 'BEGIN { exit !(f >= 14) }'; then
    if ! awk -v s="$steps" 'BEGIN { exit !(s >= 59.5 && s <= 60.5) }'; then
      echo "FAIL: $hz Hz with $draw ms draws ran $steps steps a second" >&2
      failed=1
    fi
  else
    echo "  fewer than 14 pictures a second here: checking the cap of 5 steps a picture instead"
    if ! awk -v s="$steps" -v f="$frames" 'BEGIN { exit !(s <= 5 * f + 0.5 && (s >= 4 * f || s >= 59.5)) }'; then
      echo "FAIL: $steps steps a second at $frames pictures a second break the cap" >&2
      failed=1
    fi
  fi
done
exit $failed
