#!/usr/bin/env bash
# The window carries the game's icon: its _NET_WM_ICON holds exactly the
# pixels of the generated 64-pixel icon.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo xprop convert
icon="$(dirname "$bin")/generated/icon-64.png"

start_game "$bin"
# 32c prints the property as numbers: width, height, then one ARGB word a pixel.
property=$(xprop -id "$GAME_WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
case $property in
  *"not found"* | *"no such atom"*) fail "the window has no icon: $property" ;;
esac
shown=$(echo "${property#*=}" | tr -d ' ')
expected=$(convert "$icon" -depth 8 txt:- | awk -F'[(),]+' 'NR > 1 {
  printf ",%.0f", $6 * 16777216 + $3 * 65536 + $4 * 256 + $5 }' | sed 's/^,/64,64,/')
[ "${shown%%,*}" = 64 ] || fail "the window icon is not 64 pixels wide: ${shown:0:40}"
[ "$shown" = "$expected" ] || fail "the window icon's pixels differ from $icon"
echo "window icon: 64 x 64, the pixels of icon-64.png"
quit_game
