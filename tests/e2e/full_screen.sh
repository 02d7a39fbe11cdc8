#!/usr/bin/env bash
# Full screen and the window's place, each on a private X display of its own:
# without a window manager and under openbox, F11 covers the screen with the
# picture at the largest size of its shape (black bars, the life triangle's
# colours where the scaling puts them) and Alt+Enter brings the 640 x 400
# window back to its place; under openbox on a 1366 x 768 screen the window
# comes up with its title bar on the screen, and "double" comes up centred.
# Usage: full_screen.sh <velmora> [bare|openbox|placement]
set -euo pipefail
bin=$(realpath "$1")
mode=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.bash"
shots_folder openbox xprop

if [ -z "$mode" ]; then
  for m in bare openbox; do
    env -u DISPLAY VELMORA_SCREEN=1920x1080 "$here/../../tools/with-display.sh" bash "$0" "$bin" $m
  done
  env -u DISPLAY VELMORA_SCREEN=1366x768 "$here/../../tools/with-display.sh" bash "$0" "$bin" placement
  exit 0
fi

if [ "$mode" != bare ]; then
  openbox >"$shots/openbox-$mode.log" 2>&1 &
  wm_pid=$!
  trap 'kill $wm_pid 2>/dev/null || true; wait $wm_pid 2>/dev/null || true' EXIT
  wm=""
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm=up; break; }
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wm" ] || { cat "$shots/openbox-$mode.log" >&2; fail "openbox did not come up as the window manager"; }
fi

# frame_extents: "LEFT RIGHT TOP BOTTOM" of the frame openbox put around the window.
frame_extents() {
  xprop -id "$GAME_WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,
}

# frame_top: the top edge of the window's frame on the screen.
frame_top() {
  local y top
  y=$(window_place | cut -d' ' -f2)
  read -r _ _ top _ <<<"$(frame_extents)"
  echo $((y - top))
}

if [ "$mode" = placement ]; then
  # The game first puts the 640 x 400 window where the 1280 x 800 one would be
  # centred, at (43, -16) here with its title bar above the screen, and then
  # moves it onto the screen.
  start_game "$bin"
  top=$(frame_top)
  echo "640 x 400 on 1366 x 768: frame top at $top, window at $(window_place)"
  [ "$top" -eq 0 ] || fail "the frame's top is at $top, not on the screen's top edge"
  quit_game
  # 1280 x 800 and its frame cannot fit in 768 rows: centred.
  start_game "$bin" double
  top=$(frame_top)
  read -r _ _ above below <<<"$(frame_extents)"
  centred=$(((768 - (800 + above + below)) / 2))
  echo "1280 x 800 on 1366 x 768: frame top at $top, centred is $centred"
  [ "$top" -eq "$centred" ] || fail "the too tall window was not centred (frame top $top, not $centred)"
  quit_game
  exit 0
fi

start_game "$bin"
full_screen_round_trip "$mode" "$shots"
quit_game
