#!/usr/bin/env bash
# Makes the replay the title shows when left alone (resources/replays/
# attract.velmora-replay): the autopilot's whole game, recorded by its unit
# test on this build. Run it when a change to the game's steps or its
# resources makes the test AttractMode.TheEmbeddedReplayStillPlaysToItsEnd...
# fail, then build again (the replay is embedded) and commit the file.
# Usage: tools/make-attract-replay.sh [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/resources/replays/attract.velmora-replay
cmake --build "$build" --target velmora_tests -j "$(nproc)"
VELMORA_KEEP_REPLAY="$out.new" ALSOFT_DRIVERS=null "$root/tools/with-display.sh" "$build/tests/velmora_tests" \
  --gtest_filter='Runs/RecordedRunTest.PlaysAgainWithEveryDigestTheSame/TheAutopilotsWholeGame'
mv "$out.new" "$out"
cmake --build "$build" -j "$(nproc)"
echo "made $out ($(stat -c %s "$out") bytes); the build embeds it"
