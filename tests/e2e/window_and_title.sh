#!/usr/bin/env bash
# The real game: window title and sizes for the command line, the title
# picture, a click leaving it as it is, a key release into the attempt,
# Escape quits with 0; Xvfb's OpenGL fills on the CPU, so the "double" window
# shows the 640 x 400 picture with each pixel doubled.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
shots_folder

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
key space
wait_steps 90
shot "$shots/double.png"
bright=$(mean_brightness "$shots/double.png")
# One pixel of each 2 x 2 block, doubled again: the same picture when every block is one colour.
mixed=$(convert "$shots/double.png" -sample 50% -sample 200% png:- |
  compare -metric AE "$shots/double.png" - null: 2>&1 || true)
echo "double window: brightness $bright, $mixed pixels unlike their 2 x 2 block"
[ "$bright" -gt 12 ] || fail "the double window's attempt is black"
[ "$mixed" = 0 ] || fail "the double window's picture is not the 640 x 400 picture doubled: $mixed pixels differ"
quit_game
check_size "640 400" Double
quit_game

check_size "640 400"
shot "$shots/title.png"
bright=$(mean_brightness "$shots/title.png")
echo "title brightness: $bright"
[ "$bright" -gt 12 ] || fail "the title screen is black"
click_at 320 200
sleep 1
shot "$shots/clicked.png"
clicked=$(compare -metric AE -fuzz 5% "$shots/title.png" "$shots/clicked.png" null: 2>&1 || true)
echo "pixels off the title after a click: ${clicked%% *}"
[ "${clicked%% *}" -lt 50 ] || fail "a click left the title"
[ "$(steps_run)" -eq 0 ] || fail "a click started a game"
key space
wait_steps 90
shot "$shots/attempt.png"
cmp -s "$shots/title.png" "$shots/attempt.png" && fail "the title did not go away"
quit_game
