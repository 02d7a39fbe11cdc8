#!/usr/bin/env bash
# The Windows game under Wine on an X server with the French AZERTY layout,
# which Wine follows: the key in W's place (key code 25, labelled Z) walks and
# the key labelled W does not, the game having asked Windows which key sits
# at W's scan code.
# Usage: wine_keyboard_layout.sh <velmora.exe>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] || [ "${2:-}" != inner ]; then
  exec env -u DISPLAY "$here/../../../tools/with-display.sh" bash "$0" "$exe" inner
fi
source "$here/wine_lib.bash"
require_programs "$WINE" "$WINESERVER" xdotool xwininfo import convert compare setxkbmap
# A prefix of its own: the cached one may be held by another run for long.
wine_workspace fresh
setxkbmap fr

start_wine_game "$exe"
key space
wait_steps 90
walks w labelled-w && fail "the key labelled W walked under fr"
walks z w-place || fail "the key in W's place did not walk under fr"
quit_game "$work"
echo "ok"
