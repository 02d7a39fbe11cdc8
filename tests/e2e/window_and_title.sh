#!/usr/bin/env bash
# The real game: window title and sizes for the command line, the title
# picture, a key release into the attempt, Escape quits with 0.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo import convert
shots=${VELMORA_E2E_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"

check_size() {
  local expected=$1
  shift
  start_game "$bin" "$@"
  local size
  size=$(window_size)
  [ "$size" = "$expected" ] || fail "window for '$*' is $size, expected $expected"
  echo "window for '$*': $size"
}

check_size "1280 800" double
quit_game
check_size "640 400" Double
quit_game

check_size "640 400"
shot "$shots/title.png"
bright=$(mean_brightness "$shots/title.png")
echo "title brightness: $bright"
[ "$bright" -gt 12 ] || fail "the title screen is black"
key space
sleep 1.5
shot "$shots/attempt.png"
cmp -s "$shots/title.png" "$shots/attempt.png" && fail "the title did not go away"
quit_game
