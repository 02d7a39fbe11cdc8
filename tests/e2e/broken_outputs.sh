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
private_settings
# A line the game has to report as it starts, so it writes to its error stream at once.
printf 'music_volume = loud\n' >"$GAME_CONFIG/velmora/settings.ini"

# ------------------------------------------------ the error stream's reader gone
fifo=$work/errors.fifo
mkfifo "$fifo"
GAME_TMP=$(mktemp -d)
GAME_STEPS=$GAME_TMP.steps
TMPDIR=$GAME_TMP XDG_CONFIG_HOME=$GAME_CONFIG VELMORA_STEP_LOG=$GAME_STEPS "$bin" >"$GAME_TMP.log" 2>"$fifo" &
GAME_PID=$!
# Opening waits for the game's side; closing at once leaves it no reader.
exec 3<"$fifo"
exec 3<&-
wait_for_window 200
key space
wait_steps 60
quit_game
echo "an error stream without a reader: the game played on and quit with 0, leaving no music file"

# said_once <log> <message>: the game's output holds that exact line once.
said_once() {
  local n
  n=$(grep -cxF "$2" "$1" || true)
  [ "$n" -eq 1 ] || { cat "$1" >&2; fail "expected once, said $n times: $2"; }
}

# ------------------------------------------------ a step log whose reader quits
fifo=$work/steps.fifo
mkfifo "$fifo"
head -n 1 "$fifo" >"$work/first-step" &
reader=$!
export VELMORA_STEP_LOG=$fifo
start_game "$bin"
unset VELMORA_STEP_LOG
key space
wait "$reader"
wait_until 5 grep -qF "cannot write the step log" "$GAME_TMP.log"
cp "$GAME_TMP.log" "$work/lost-reader.log"
quit_game
[ -s "$work/first-step" ] || fail "the step log's reader got no line"
said_once "$work/lost-reader.log" "Velmora: cannot write the step log $fifo (Broken pipe); the game goes on without it"
echo "a step log whose reader quit after \"$(cat "$work/first-step")\": said once, the game played on"

# ------------------------------------------------ log FIFOs nobody reads
steps=$work/unread-steps.fifo sounds=$work/unread-sounds.fifo
mkfifo "$steps" "$sounds"
export VELMORA_STEP_LOG=$steps VELMORA_SOUND_LOG=$sounds
start_game "$bin"
unset VELMORA_STEP_LOG VELMORA_SOUND_LOG
key space
wait_until 5 grep -qF "cannot write the step log" "$GAME_TMP.log"
wait_until 5 grep -qF "cannot write the sound log" "$GAME_TMP.log"
cp "$GAME_TMP.log" "$work/unread.log"
quit_game
said_once "$work/unread.log" "Velmora: cannot write the step log $steps (a pipe that no program reads); the game goes on without it"
said_once "$work/unread.log" "Velmora: cannot write the sound log $sounds (a pipe that no program reads); the game goes on without it"
echo "step and sound log FIFOs without a reader: each said once, the game played and quit with 0"

# ------------------------------------------------ logs that take no line
export VELMORA_STEP_LOG=/dev/full
start_game "$bin"
unset VELMORA_STEP_LOG
key space
wait_until 5 grep -qF "cannot write the step log" "$GAME_TMP.log"
cp "$GAME_TMP.log" "$work/full.log"
quit_game
said_once "$work/full.log" "Velmora: cannot write the step log /dev/full (No space left on device); the game goes on without it"
echo "a step log on a full device: said once, the game played on"
