#!/usr/bin/env bash
# Replays in the real game: a game played by keys (walking, turning, a thrust,
# the realms, a pause, a death in Chaos and the next attempt) recorded with
# --record and into the state folder, which keeps the last three runs; the
# recording checked without a window and shown in the window with every
# digest the same, a key or a click ending the showing early; a damaged file
# refused with one line and exit code 2, nothing written.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool
work=$(mktemp -d)
export GAME_STATE="$work/state"
runs="$GAME_STATE/velmora"

# check <file>: the replay checked without a window; prints its one line and
# fails unless every digest matched.
check() {
  local out rc=0
  out=$(XDG_STATE_HOME="$work/check-state" TMPDIR="$work" "$bin" --replay "$1" --check 2>&1) || rc=$?
  echo "$out"
  [ "$rc" -eq 0 ] || fail "checking $1 gave exit code $rc"
  grep -Eq "^replay $1: [0-9]+ steps, [1-9][0-9]* checkpoints matched$" <<<"$out" || fail "no line of matched checkpoints"
}

# A game by keys, recorded where asked too.
start_game "$bin" --record "$work/keys.velmora-replay"
play_by_keys 100
cmp -s "$work/keys.velmora-replay" "$runs/run-1.velmora-replay" || fail "the state folder's recording differs from --record's"
check "$work/keys.velmora-replay"

# The same game in the window: it plays to its end and says so.
start_game "$bin" --replay "$work/keys.velmora-replay"
wait_attempt 2
replay_shown 300
[ ! -e "$runs/run-2.velmora-replay" ] || fail "a replay recorded itself over the runs kept"

# A key, or a click, ends the showing before its end, still exit 0.
for how in "key x" "click_at 320 200"; do
  start_game "$bin" --replay "$work/keys.velmora-replay"
  wait_steps 30
  $how
  game_ends 100 || fail "$how did not end the replay"
  wait "$GAME_PID" || fail "a replay ended by $how gave exit code $?"
  grep -q "(stopped)" "$GAME_TMP.log" || { cat "$GAME_TMP.log"; fail "the replay stopped by $how did not say so"; }
done

# Three more runs: the state folder keeps the last three.
for run in 1 2 3; do
  start_game "$bin"
  key space
  wait_steps 30
  key Escape
  game_ends 100 || fail "run $run did not end"
done
kept=$(find "$runs" -type f | wc -l)
[ "$kept" -eq 3 ] || fail "the state folder holds $kept files, not the last three runs"
for f in "$runs"/*; do check "$f"; done

# Damaged files: one line naming the file, exit code 2, nothing written.
good="$work/keys.velmora-replay"
head -c 30 "$good" >"$work/cut.velmora-replay"
cp "$good" "$work/garbled.velmora-replay"
printf '\x55' | dd of="$work/garbled.velmora-replay" bs=1 seek=40 conv=notrunc status=none
cp "$good" "$work/version.velmora-replay"
printf '\x07' | dd of="$work/version.velmora-replay" bs=1 seek=8 conv=notrunc status=none
head -c $((17 * 1024 * 1024)) /dev/zero >"$work/huge.velmora-replay"
for name in cut garbled version huge missing; do
  for mode in --check ""; do
    rc=0
    XDG_STATE_HOME="$work/damaged-state" TMPDIR="$work" "$bin" --replay "$work/$name.velmora-replay" $mode \
      >"$work/out" 2>&1 || rc=$?
    [ "$rc" -eq 2 ] || fail "$name ($mode): exit code $rc, not 2"
    [ "$(wc -l <"$work/out")" -eq 1 ] || { cat "$work/out"; fail "$name ($mode): not one line"; }
    grep -q "^replay $work/$name.velmora-replay: " "$work/out" || fail "$name ($mode): the line does not name the file"
    echo "$name ($mode): $(cat "$work/out")"
  done
done
[ ! -e "$work/damaged-state" ] || fail "a damaged replay wrote into the state folder"
echo "replays recorded, checked and shown"
