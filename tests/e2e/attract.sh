#!/usr/bin/env bash
# The attract mode in the real game: 30 s untouched at the title and the game
# plays itself (the attempt's life triangle shows, the picture moves), the
# mouse moved over the title counting as a touch; a click brings the title
# back as it was without starting a game, and after another 30 s the game
# plays itself again; a key, and then Escape, there also only end the showing.
# Nothing of it is recorded into the state folder.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
shots_folder
work_folder
export GAME_STATE="$work/state"

# plays_itself <name>: the shots show an attempt (all three colours of the life
# triangle) whose picture changes within a second.
plays_itself() {
  local colour n changed
  shot "$shots/$1-1.png"
  sleep 1
  shot "$shots/$1-2.png"
  for colour in '#FF0000' '#00FF00' '#0000FF'; do
    n=$(colour_pixels "$shots/$1-1.png" "$colour")
    [ "$n" -gt 40 ] || fail "$1: no $colour part of the life triangle: no attempt shows"
  done
  changed=$(compare -metric AE -fuzz 10% "$shots/$1-1.png" "$shots/$1-2.png" null: 2>&1 || true)
  echo "$1: pixels changed in a second: ${changed%% *}"
  [ "${changed%% *}" -gt 500 ] || fail "$1: the picture stands still"
}

# is_title <name>: the window shows the title picture as at the start.
is_title() {
  local changed
  shot "$shots/$1.png"
  changed=$(compare -metric AE -fuzz 5% "$shots/title.png" "$shots/$1.png" null: 2>&1 || true)
  echo "$1: pixels off the title: ${changed%% *}"
  [ "${changed%% *}" -lt 50 ] || fail "$1: the title did not come back as it was"
}

start_game "$bin"
point_at 100 100
shot "$shots/title.png"
sleep 20
point_at 300 200
sleep 12
is_title "at-32-s-the-mouse-moved-at-20-s"
sleep 21
plays_itself "at-33-s-after-the-mouse"
click_at 300 200
sleep 1
is_title "after-a-click"
sleep 2
is_title "the-click-started-no-game"
sleep 29
plays_itself "after-the-click"
key x
sleep 1
is_title "after-a-key"
sleep 2
is_title "the-key-started-no-game"
sleep 29
plays_itself "again"
key Escape
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape in the attract mode ended the game"
is_title "after-escape"
[ -z "$(find "$GAME_STATE" -type f 2>/dev/null)" ] || fail "the attract mode recorded itself"
quit_game "$GAME_TMP"
echo "the title gives way to the game playing itself and comes back"
