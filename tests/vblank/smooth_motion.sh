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

# Half a second standing, then 8 s walking from the start place, played by a replay.
work_folder
walking=$work/walking.velmora-replay
script_replay "$game" "$walking" <<<$'30 none\n480 forward' >/dev/null

# walk <hz>: plays the replay's walk; prints the step log's
# "steps/s pictures/s left-out/s early" and "pictures/s mean sd" of the game time shown.
walk() {
  local log
  log=$(mktemp)
  export LP_NUM_THREADS=0
  replay_on_display "$game" "$shim" "$walking" "$1" 0 "$log"
  unset LP_NUM_THREADS
  echo "$(step_rates "$log") $(shown_evenness "$log")"
  rm -f "$log"
}

# check <hz> <steps/s> <left out/s> <pictures/s> <mean> <sd>: the three
# conditions, each failing one said on stderr.
check() {
  local ok=0
  if ! awk -v p="$4" -v hz="$1" 'BEGIN { exit !(p >= 0.98 * hz && p <= 1.02 * hz) }'; then
    echo "$1 Hz drew $4 pictures a second" >&2
    ok=1
  fi
  if ! awk -v s="$2" -v d="$3" 'BEGIN { exit !(s >= 59.5 && s <= 60.5 && d == 0) }'; then
    echo "$1 Hz ran $2 steps a second and left out $3" >&2
    ok=1
  fi
  if ! awk -v m="$5" -v sd="$6" 'BEGIN { exit !(m > 0 && sd <= 0.1 * m) }'; then
    echo "$1 Hz showed game time unevenly: $5 +- $6 steps a picture" >&2
    ok=1
  fi
  return $ok
}

# A machine busy with other work makes the game miss refreshes now and then:
# each rate has a second try.
failed=0
for hz in ${SMOOTH_RATES:-50 60 75 120 144 165 240}; do
  passed=0
  for try in 1 2; do
    read -r steps _ dropped _ pictures mean sd < <(walk "$hz")
    echo "$hz Hz (try $try): $pictures pictures/s, $steps steps/s, $dropped left out/s," \
      "game time shown $mean +- $sd steps a picture"
    if check "$hz" "$steps" "$dropped" "$pictures" "$mean" "$sd"; then
      passed=1
      break
    fi
  done
  [ "$passed" -eq 1 ] || { echo "FAIL: $hz Hz" >&2; failed=1; }
done
exit $failed
