#!/usr/bin/env bash
# The music as heard: OpenAL Soft's wave backend writes what the game plays to
# a WAV file. The title music must sound while the title shows, and the
# attempt music after a key has started the attempt.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
sound_check

# Four seconds of the title's music, then over three of the attempt's.
start_game "$bin"
sleep 4
key space
wait_steps 30
sleep 3.5
quit_game

[ -s "$WAV" ] || fail "nothing was played"
seconds=$(sox --i -D "$WAV")
title=$(rms "$WAV" 1 2)
attempt=$(rms "$WAV" "$(echo "$seconds - 3" | bc -l)" 2)
echo "played ${seconds}s; RMS while the title shows: $title, during the attempt: $attempt"
audible "$title" "$attempt" || fail "silence where music should play"
