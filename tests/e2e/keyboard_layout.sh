#!/usr/bin/env bash
# The French AZERTY layout on the X server: the key in W's place (key code 25,
# labelled Z) walks and the key labelled W does not; in the pause panel's
# Controls page that key, pressed for the thrust, is named Z and moves from
# the walk, and I bound to the walk is kept: after a restart I walks and the
# key in W's place no longer does. The layout is set on an X server of its
# own, which no other check shares.
set -euo pipefail
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ "${2:-}" != inner ]; then
  exec env -u DISPLAY "$here/../../tools/with-display.sh" bash "$0" "$bin" inner
fi
source "$here/lib.bash"
shots_folder setxkbmap
export GAME_CONFIG
GAME_CONFIG=$(mktemp -d)
settings=$GAME_CONFIG/velmora/settings.ini

setxkbmap fr
# xdotool types by symbol in the layout: under fr, z is key code 25 and w key code 52.

# keys <keysym...>: one key after another, each in a picture of its own as a player's would be.
keys() {
  key --delay 150 "$@"
  sleep 0.2
}

start_game "$bin"
shot "$shots/title-fr.png"
key space
wait_steps 90
walks w labelled-w && fail "the key labelled W walked under fr"
walks z w-place || fail "the key in W's place did not walk under fr"

# The Controls page: the panel's fourth row, then the thrust (the fifth action) and the walk.
keys p Down Down Down Right Down Down Down Down Right
shot "$shots/capturing.png"
keys z Up Up Up Up Right i
shot "$shots/bound.png"
keys p
quit_game
echo "settings written:"
cat "$settings"
grep -qx 'key_thrust = Z' "$settings" || fail "the key in W's place was not named Z for the thrust"
grep -qx 'key_forward = I, Up' "$settings" || fail "I was not kept for the walk"

start_game "$bin"
key space
wait_steps 90
walks z old-key && fail "the old key still walked"
walks i rebound || fail "I, bound in the panel, did not walk after a restart"
quit_game
echo "ok"
