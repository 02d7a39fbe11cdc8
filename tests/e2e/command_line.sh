#!/usr/bin/env bash
# Words the game does not take on its command line: one line names them and
# what it takes, and the game starts as it would without them.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo

# starts_as <size> <message> <words...>: the game given the words shows a
# window of that size and says the message once.
starts_as() {
  local size=$1 message=$2 got said
  shift 2
  start_game "$bin" "$@"
  got=$(window_size)
  said=$(grep -cxF "$message" "$GAME_TMP.log" || true)
  key space
  quit_game
  echo "velmora $*: a $got window, the line said $said times"
  [ "$got" = "$size" ] || fail "velmora $*: the window is $got, not $size"
  [ "$said" -eq 1 ] || fail "velmora $*: expected once: $message"
}

takes='ignored; the game takes "double" (a 1280 x 800 window), "--record FILE", "--replay FILE" and "--check"'
starts_as "640 400" "Velmora: unknown command-line words \"--help\" \"dobule\" $takes" --help dobule
starts_as "1280 800" "Velmora: unknown command-line word \"extra\" $takes" double extra
