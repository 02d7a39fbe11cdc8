#!/usr/bin/env bash
# The real game from the title into an attempt: walking changes the view,
# Chaos drains its life (the red triangle shrinks), Escape quits cleanly.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
shots_folder

start_game "$bin"
key space
wait_steps 90
shot "$shots/standing.png"
hold w 60
wait_steps 18
shot "$shots/walked.png"
changed=$(compare -metric AE -crop 640x150+0+250 "$shots/standing.png" "$shots/walked.png" null: 2>&1 || true)
echo "ground pixels changed by walking: $changed"
[ "${changed%% *}" -gt 1000 ] || fail "walking did not change the ground"

before=$(colour_pixels "$shots/walked.png" '#FF0000')
hold f 360
key c
wait_steps 18
shot "$shots/drained.png"
after=$(colour_pixels "$shots/drained.png" '#FF0000')
echo "red triangle pixels: $before before Chaos, $after after"
[ "$before" -gt 40 ] || fail "no red triangle to begin with"
[ "$after" -lt "$before" ] || fail "the Chaos life did not drain"
quit_game
