#!/usr/bin/env bash
# The game's pace on simulated displays: for each refresh rate (0: no vertical
# sync) and added draw cost, the steps and pictures a second and the 99th
# percentile of the intervals between pictures, standing at the start place,
# the steps left out a second where a stall went beyond the cap, and how
# evenly the game time shown moves on from refresh to refresh (its standard
# deviation as a share of the mean; the step log's fifth column).
# A game without a step log counts one step per picture.
# PACE_RATES and PACE_DRAWS choose other rates and draw costs; VELMORA_SKIP_DRAWS=1
# leaves the filling to a pretend graphics card (see tests/vblank/VblankShim.cpp).
# Usage: tools/with-display.sh bench/pace.sh <velmora> <vblank shim .so> [seconds]
set -euo pipefail
bin=$(realpath "$1")
shim=$(realpath "$2")
seconds=${3:-8}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.bash"
require_programs xdotool xwininfo

echo "| Hz | added draw ms | steps/s | game speed | left out/s | pictures/s | p99 interval ms | shown time sd/mean |"
echo "|---|---|---|---|---|---|---|---|"
for hz in ${PACE_RATES:-60 75 144 240 0}; do
  for draw in ${PACE_DRAWS:-0 11.5 15.5}; do
    steps=$(mktemp)
    swaps=$(mktemp)
    export LD_PRELOAD=$shim VELMORA_VBLANK_HZ=$hz VELMORA_DRAW_MS=$draw VELMORA_STEP_LOG=$steps VELMORA_SWAP_LOG=$swaps
    start_game "$bin"
    unset LD_PRELOAD VELMORA_VBLANK_HZ VELMORA_DRAW_MS VELMORA_STEP_LOG VELMORA_SWAP_LOG
    key space
    sleep 2
    from=$(tail -n 1 "$swaps")
    sleep "$seconds"
    to=$(tail -n 1 "$swaps")
    quit_game
    # Pictures a second and the 99th percentile of their intervals, from the swaps.
    pictures=$(awk -v from="$from" -v to="$to" '$1 > from && $1 <= to { if (!n++) a = $1; b = $1 }
      END { printf "%.2f", (n - 1) * 1e6 / (b - a) }' "$swaps")
    p99=$(awk -v from="$from" -v to="$to" '$1 > from && $1 <= to { if (n++) print ($1 - last) / 1000; last = $1 }' \
      "$swaps" | sort -n | awk '{ d[NR] = $1 } END { k = int(0.99 * NR); if (k < 1) k = 1; printf "%.1f", d[k] }')
    # Steps from the game's own log, 2 s into the attempt to the end, where it keeps one.
    # The evenness is per refresh: each picture's advance in game time shown
    # (a log of four columns shows whole steps, so its steps run stand for it),
    # then nothing for each further refresh the picture stays. The two logs
    # keep different clocks; their pictures are paired in order from 2 s on.
    if [ -s "$steps" ]; then
      read -r rate _ dropped _ < <(step_rates "$steps")
      evenness=$(awk -v from="$from" -v to="$to" -v hz="$hz" '
        FNR == 1 { file++ }
        file == 1 && $1 > from && $1 <= to { if (n++) held[n - 1] = hz > 0 ? int(($1 - last) * hz / 1e6 + 0.5) : 1; last = $1 }
        file == 2 && FNR == 1 { t0 = $1 }
        file == 2 && $1 >= t0 + 2000000 { shown = NF >= 5 ? $5 : $2; if (m++) advance[m - 1] = shown - prev; prev = shown }
        END { k = n - 1 < m - 1 ? n - 1 : m - 1
              for (i = 1; i <= k; i++) { r++; sum += advance[i]; sq += advance[i] ^ 2
                                         for (j = 1; j < held[i]; j++) r++ }
              if (r == 0 || sum <= 0) { print "-"; exit }
              mean = sum / r; v = sq / r - mean ^ 2; printf "%.0f %%", 100 * sqrt(v > 0 ? v : 0) / mean }' \
        "$swaps" "$steps")
    else
      rate=$pictures dropped="-" evenness="-"
    fi
    printf "| %s | %s | %.2f | %.3f | %s | %.2f | %.1f | %s |\n" "$([ "$hz" = 0 ] && echo "no vsync" || echo "$hz")" \
      "$draw" "$rate" "$(awk -v r="$rate" 'BEGIN { print r / 60 }')" "$dropped" "$pictures" "$p99" "$evenness"
    rm -f "$steps" "$swaps"
  done
done
