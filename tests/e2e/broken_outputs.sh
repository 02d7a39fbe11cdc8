#!/usr/bin/env bash
# Where the game's words and logs go when nobody takes them: an error stream
# whose reader has quit (`velmora 2>&1 | head -n1`) and a log FIFO whose
# reader quits. The game plays on, quits with 0 on Escape and leaves no music
# file; a log it cannot write is named once.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GAME_CONFIG="$work/config"
mkdir -p "$GAME_CONFIG/velmora"
# A line the game has to report as it starts, so it writes to its error stream at once.
printf 'music_volume = loud\n' >"$GAME_CONFIG/velmora/settings.ini"

# ------------------------------------------------ the error stream's reader gone
fifo=$work/errors.fifo
mkfifo "$fifo"
GAME_TMP=$(mktemp -d)
TMPDIR=$GAME_TMP XDG_CONFIG_HOME=$GAME_CONFIG "$bin" >"$GAME_TMP.log" 2>"$fifo" &
GAME_PID=$!
# Opening waits for the game's side; closing at once leaves it no reader.
exec 3<"$fifo"
exec 3<&-
wait_for_window 200
key space
sleep 1
quit_game
echo "an error stream without a reader: the game played on and quit with 0, leaving no music file"
