#!/usr/bin/env bash
# The real game's attempt as the player sees it in the window, its steps
# played by a replay: walking changes the view, Chaos drains its life (the
# red triangle shrinks). The replay plays to its end with every digest the
# same and the game quits cleanly.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
shots_folder
work_folder

# Each shot is taken in a still stretch of two seconds, whatever the shot costs.
script_replay "$bin" "$work/controls.velmora-replay" <<'SCRIPT'
210 none       # standing: shot at 90
60 forward
180 none       # walked: shot at 288
1 chaos
359 none       # Chaos drains the life
1 darkness
180 none       # drained: shot at 819
SCRIPT
start_game "$bin" --replay "$work/controls.velmora-replay"
wait_for_step 90
shot "$shots/standing.png"
wait_for_step 288
shot "$shots/walked.png"
changed=$(compare -metric AE -crop 640x150+0+250 "$shots/standing.png" "$shots/walked.png" null: 2>&1 || true)
echo "ground pixels changed by walking: $changed"
[ "${changed%% *}" -gt 1000 ] || fail "walking did not change the ground"

before=$(colour_pixels "$shots/walked.png" '#FF0000')
wait_for_step 819
shot "$shots/drained.png"
after=$(colour_pixels "$shots/drained.png" '#FF0000')
echo "red triangle pixels: $before before Chaos, $after after"
[ "$before" -gt 40 ] || fail "no red triangle to begin with"
[ "$after" -lt "$before" ] || fail "the Chaos life did not drain"
replay_shown 300
