#!/usr/bin/env bash
# The Windows game's full screen under Wine on a private 1920 x 1080 display:
# F11 covers the screen with the picture between black bars and the life
# triangle where the scaling puts it; Alt+Enter gives the 640 x 400 window back
# at its place. On a private 1366 x 768 display the window's title bar starts
# on the screen's top edge, and the 1280 x 800 window, too tall, is centred.
# Usage: wine_full_screen.sh <velmora.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
mode=${2:-}
if [ -z "$mode" ]; then
  env -u DISPLAY VELMORA_SCREEN=1920x1080 "$here/../../../tools/with-display.sh" bash "$0" "$exe" full
  exec env -u DISPLAY VELMORA_SCREEN=1366x768 "$here/../../../tools/with-display.sh" bash "$0" "$exe" placement
fi
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool xwininfo import convert
wine_workspace cached

# stop_wine_game: Escape (twice from the title) must end the game with 0. The
# music files stay in the prefix's own temporary folder, which this script
# does not look at.
stop_wine_game() {
  quit_game "$work"
}

if [ "$mode" = full ]; then
  start_wine_game "$exe"
  full_screen_round_trip wine "$shots"
  stop_wine_game
  exit 0
fi

# The game puts the 640 x 400 window's frame where the 1280 x 800 window would
# be centred, at (43, -16) here, and then moves it down onto the screen; Wine
# draws the frame itself, so the drawing area's place tells the frame's size.
start_wine_game "$exe"
read -r x y <<<"$(window_place)"
stop_wine_game
top=$y border=$((x - 43))
echo "640 x 400 on 1366 x 768: drawing area at $x $y (title bar $top, border $border)"
[ "$top" -gt 0 ] && [ "$top" -lt 60 ] || fail "the title bar is not on the screen's top edge"
start_wine_game "$exe" double
read -r x y <<<"$(window_place)"
stop_wine_game
centred=$(((768 - (800 + top + border)) / 2 + top))
echo "1280 x 800 on 1366 x 768: drawing area at $x $y, centred is $centred"
[ "$y" -eq "$centred" ] || fail "the too tall window is not centred"
