#!/usr/bin/env bash
# On Mesa's CPU rasteriser the game keeps each of the rasteriser's workers on
# a core of its own, of the cores it is given, and its own threads on all of
# them; with more workers than cores it leaves them all to the scheduler.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo taskset
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

# The first two cores this check may run on.
cores=($(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }' | head -2))
first=${cores[0]}
second=${cores[1]:-}
[ -n "$second" ] || { echo "rasteriser threads: one core only, nothing to keep apart"; exit 0; }

# cores_of <thread name>: the cores each of the game's threads of that name may run on, one line each.
cores_of() {
  local task
  for task in /proc/"$GAME_PID"/task/*; do
    if [ "$(cat "$task/comm")" = "$1" ]; then
      awk '/^Cpus_allowed_list/ { print $2 }' "$task/status"
    fi
  done
}

LP_NUM_THREADS=2 start_game taskset -c "$first,$second" "$bin"
both=$(cores_of velmora | head -1)
[ "$(cores_of llvmpipe-0)" = "$first" ] || fail "worker 0 may run on '$(cores_of llvmpipe-0)', not core $first alone"
[ "$(cores_of llvmpipe-1)" = "$second" ] || fail "worker 1 may run on '$(cores_of llvmpipe-1)', not core $second alone"
[ "$both" != "$first" ] && [ "$both" != "$second" ] || fail "the game's own thread was kept to core $both"
quit_game
echo "rasteriser threads: two workers on cores $first and $second, the game on $both"

LP_NUM_THREADS=3 start_game taskset -c "$first,$second" "$bin"
for worker in llvmpipe-0 llvmpipe-1 llvmpipe-2; do
  [ "$(cores_of $worker)" = "$both" ] || fail "$worker of three on two cores was kept to '$(cores_of $worker)'"
done
quit_game
echo "rasteriser threads: three workers on two cores left to the scheduler"
