#!/usr/bin/env bash
# The real game's pace on software OpenGL (Mesa's llvmpipe) in the 640 x 400
# window, the "double" window and full screen on a 1920 x 1080 screen, standing
# at the start place and in Chaos: steps, pictures and steps left out a second,
# from the game's step log; and the cores the game keeps busy (its CPU time a
# second of all its threads, llvmpipe's included) at the title, in play and
# paused. The game runs on two cores (PACE_CORES, 2,3 unless told) and
# llvmpipe on two threads, so that the figures mean the same on any machine
# however many cores it has; a private Xvfb gives the screen.
# Usage: bench/software_pace.sh <velmora> [seconds measured, 5 unless told]
# PACE_SIZES picks the windows (any of: window double full; all unless told).
# PACE_VBLANK_HZ=60 shows the pictures on a simulated display refreshing 60
# times a second (the vblank shim, PACE_SHIM, beside the game's build unless
# told): the swap waits for the next blank, and the draws fill as before.
set -euo pipefail
bin=$(realpath "$1")
seconds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SOFTWARE_PACE_SCREEN:-}" ]; then
  exec env -u DISPLAY SOFTWARE_PACE_SCREEN=1 VELMORA_SCREEN=1920x1080 "$here/../tools/with-display.sh" \
    bash "$0" "$@"
fi
source "$here/../tests/e2e/lib.bash"
require_programs xdotool xwininfo taskset
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 ALSOFT_DRIVERS=null
cores=${PACE_CORES:-2,3}
vsync=()
if [ -n "${PACE_VBLANK_HZ:-}" ]; then
  shim=$(realpath "${PACE_SHIM:-$(dirname "$bin")/tests/libvelmora_vblank_shim.so}")
  [ -f "$shim" ] || { echo "software_pace.sh: no vblank shim at $shim (built with the tests)" >&2; exit 2; }
  vsync=(env "LD_PRELOAD=$shim" "VELMORA_VBLANK_HZ=$PACE_VBLANK_HZ" VELMORA_DRAW_MS=0)
fi
ticks=$(getconf CLK_TCK)

# busy_mark: "<seconds> <CPU ticks>" of the game now, its threads' user and
# system time together.
busy_mark() {
  echo "$(date +%s.%N) $(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")"
}

# cores_busy <mark> <mark>: the cores the game kept busy between the two.
cores_busy() {
  awk -v a="$1" -v b="$2" -v hz="$ticks" \
    'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.2f", (y[2] - x[2]) / hz / (y[1] - x[1]) }'
}

echo "| window | realm | steps/s | pictures/s | steps left out/s | cores busy: title | play | paused |"
echo "|---|---|---|---|---|---|---|---|"
for size in ${PACE_SIZES:-window double full}; do
  for realm in standing chaos; do
    log=$(mktemp)
    args=()
    [ "$size" = double ] && args=(double)
    export VELMORA_STEP_LOG=$log
    start_game "${vsync[@]}" taskset -c "$cores" "$bin" "${args[@]}"
    unset VELMORA_STEP_LOG
    if [ "$size" = full ]; then
      key F11
      sleep 2
    fi
    title0=$(busy_mark)
    sleep 2
    title1=$(busy_mark)
    key space
    # The Chaos life lasts a little over 8 s: the measurement ends before it does.
    [ "$realm" = chaos ] && key f
    sleep 2
    play0=$(busy_mark)
    sleep "$seconds"
    play1=$(busy_mark)
    key p
    sleep 0.5
    paused0=$(busy_mark)
    sleep 2
    paused1=$(busy_mark)
    quit_game
    # The first attempt's lines alone, from 2 s after its start.
    first=$(mktemp)
    awk 'NR == 1 { a = $3 } $3 == a' "$log" >"$first"
    read -r steps pictures dropped _ < <(step_rates "$first")
    label=$size
    [ "$size" = window ] && label="640 x 400"
    [ "$size" = double ] && label='"double" 1280 x 800'
    [ "$size" = full ] && label="full screen (1728 x 1080 picture)"
    echo "| $label | $realm | $steps | $pictures | $dropped | $(cores_busy "$title0" "$title1") |" \
      "$(cores_busy "$play0" "$play1") | $(cores_busy "$paused0" "$paused1") |"
    rm -f "$log" "$first"
  done
done
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg)"
