#!/usr/bin/env bash
# The autopilot's game to the victory, heard through OpenAL Soft's wave output
# with the game's sound log (VELMORA_SOUND_LOG): every kind of sound its deeds
# make is started on a voice, and the output stays at or below 0.95 of full
# scale, even in a guardian's last moments, when a dozen sounds start within
# half a second over the music.
set -euo pipefail
bin=$1
here=$(dirname "$0")
source "$here/lib.bash"
require_programs xdotool xwininfo sox bc
autopilot=$(dirname "$bin")/velmora-autopilot
list=$here/../../resources/resources.list

work=$(mktemp -d)
sounds="$work/sounds.log"
record_sound "$work"
export VELMORA_SOUND_LOG=$sounds

# id <name>: the resource id of a clip's name in the resource list.
id() { awk -v n="$1" '$2 == n {print $1}' "$list"; }

start_game "$autopilot"
for _ in $(seq 1 400); do
  grep -q " $(id SfxVictory)$" "$sounds" 2>/dev/null && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 1
done
# The victory's sound in the recording, over a second of the game going on.
wait_steps 60
quit_game
grep -q " $(id SfxVictory)$" "$sounds" || fail "no victory heard in $SECONDS s"
echo "victory after $SECONDS s, $(wc -l <"$sounds") sounds started"

status=0
for name in SfxTitleLeft SfxDialogue SfxRealmShadow SfxRealmChaos SfxRealmDarkness SfxOrbFired SfxOrbHit \
  SfxGuardianArrives SfxGuardianFalls SfxPieceFound SfxThrust SfxTuskHit SfxCreatureDeath SfxVictory; do
  n=$(grep -c " $(id "$name")$" "$sounds" || true)
  echo "$name: started $n times"
  [ "$n" -gt 0 ] || { echo "FAIL: $name never started" >&2; status=1; }
done

top=$(peak "$WAV")
echo "peak $top"
awk -v p="$top" 'BEGIN { exit !(p <= 0.95) }' || { echo "FAIL: the output goes above 0.95 (peak $top)" >&2; status=1; }
[ "$status" -eq 0 ] || exit 1
rm -rf "$work"
