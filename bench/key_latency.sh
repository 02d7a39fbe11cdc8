#!/usr/bin/env bash
# The key-to-screen time of the real game on software OpenGL (Mesa's llvmpipe)
# in the 640 x 400 window: from the moment xdotool has handed a realm key to
# the X server to the moment the window shows the other realm's ground. The
# keys go G (Shadow), then C (Darkness), and so on, each pressed at a random
# moment within a step and released once the change is seen; a private Xvfb
# gives the screen, and the game, llvmpipe's two threads, the server and the
# timer all run on two cores (LATENCY_CORES, 10,11 unless told), so that the
# figures mean the same on any machine. Two or more games are measured in
# turns (a game started afresh each round), so that a change in the machine's
# load falls on each alike. Prints min, median and max per game.
# velmora_screen_change (built with the benchmarks) reads the window.
# Usage: bench/key_latency.sh <velmora_screen_change> <velmora> [<velmora>...]
# LATENCY_ROUNDS (5) rounds of LATENCY_PRESSES (20) keys for each game.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: bench/key_latency.sh <velmora_screen_change> <velmora> [<velmora>...]" >&2
  exit 2
fi
probe=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/require.bash"
require_programs xdotool taskset

# setting <name> <default> <pattern> <what it must be>: the variable's value,
# or the default (and a line saying so) where it is set to something else.
setting() {
  local value=${!1:-}
  if [ -z "$value" ]; then
    echo "$2"
  elif [[ $value =~ $3 ]]; then
    echo "$value"
  else
    echo "key_latency.sh: $1=$value is not $4; $2 taken" >&2
    echo "$2"
  fi
}

cores=$(setting LATENCY_CORES 10,11 '^[0-9]+([,-][0-9]+)*$' "a list of cores")
if [ -z "${KEY_LATENCY_SCREEN:-}" ]; then
  exec env -u DISPLAY KEY_LATENCY_SCREEN=1 LATENCY_CORES="$cores" taskset -c "$cores" "$here/../tools/with-display.sh" \
    bash "$0" "$probe" "$@"
fi
source "$here/../tests/e2e/lib.bash"
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 ALSOFT_DRIVERS=null
rounds=$(setting LATENCY_ROUNDS 5 '^[1-9][0-9]{0,2}$' "a whole number from 1 to 999")
presses=$(setting LATENCY_PRESSES 20 '^[1-9][0-9]{0,2}$' "a whole number from 1 to 999")
# The ground below the horizon: a realm's own colours and grain there.
ground=(0 250 640 150)
# Of its 96,000 pixels, a switch of realm changes some 8,000 plainly; the
# clouds' drift over a few steps, none.
changed=3000

bins=()
for bin in "$@"; do bins+=("$(realpath "$bin")"); done
results=()
for k in "${!bins[@]}"; do results[k]=$(mktemp); done

# measure_round <game> <results file>: one game's round of presses.
measure_round() {
  start_game taskset -c "$cores" "$1"
  key space
  wait_steps 120
  local realm=g n out
  for n in $(seq 1 "$presses"); do
    # A random moment within a step, so that the keys fall on every phase of it.
    sleep "0.$((200 + RANDOM % 17))"
    out=$("$probe" "$GAME_WIN" "${ground[@]}" "$changed" xdotool keydown --delay 0 "$realm")
    xdotool keyup --delay 0 "$realm"
    read -r ms _ <<<"$out"
    [ "$ms" = none ] || echo "$ms" >>"$2"
    [ "$ms" != none ] || echo "key $realm: no change seen within a second" >&2
    [ "$realm" = g ] && realm=c || realm=g
  done
  quit_game
}

for round in $(seq 1 "$rounds"); do
  for k in "${!bins[@]}"; do
    measure_round "${bins[k]}" "${results[k]}"
  done
done

echo "| game | keys | min ms | median ms | max ms |"
echo "|---|---|---|---|---|"
for k in "${!bins[@]}"; do
  sort -n "${results[k]}" | awk -v game="${bins[k]}" '{ d[NR] = $1 }
    END { if (NR == 0) { printf "| %s | 0 | - | - | - |\n", game; exit }
          m = NR % 2 ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2
          printf "| %s | %d | %.1f | %.1f | %.1f |\n", game, NR, d[1], m, d[NR] }'
  rm -f "${results[k]}"
done
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg)"
