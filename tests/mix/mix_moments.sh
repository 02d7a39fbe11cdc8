#!/usr/bin/env bash
# The mix's hardest moments (tests/mix/MixScene.cpp) recorded through OpenAL
# Soft's wave output and measured with sox:
# - where the music stops or starts it fades: the last 2 ms before a silence
#   and the first 2 ms after one are below a tenth of the music's level, and
#   no sample there jumps by more than 0.1;
# - no pile-up (the death step's wound, death, revival and dialogue line; a
#   run of stolen thrusts) goes above 0.95 of full scale;
# - each wound stands at least 6 dB above the music in one of the bands
#   0.5-1, 1-2, 2-4 or 4-8 kHz over its first 60 ms, against the same 60 ms
#   of the music played without it.
set -euo pipefail
scene=$1
here=$(dirname "$0")
source "$here/../e2e/lib.bash"
require_programs sox

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
marks=$work/marks
export TMPDIR=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
record_sound "$work"
wav=$WAV
"$scene" "$marks" || fail "the scene did not play (exit $?)"
[ -s "$wav" ] || fail "nothing was recorded"

at() { awk -v n="$1" -v k="${2:-1}" '$1 == n && ++c == k {print $2}' "$marks"; }
status=0
check() { echo "$1"; [ "$2" -eq 1 ] || { echo "FAIL: $1" >&2; status=1; }; }

# edges <from seconds>: over the 0.7 s from there, in 1 ms blocks, where the
# first silence begins and ends: "level-before level-just-before jump-in
# level-after level-just-after jump-out" (levels as the largest sample, the
# "before" ones the music 200-50 ms before the silence, the "after" ones 50-200
# ms after it), "-" for an edge not found.
edges() {
  sox "$wav" -t dat - trim "$1" 0.7 2>/dev/null | awk '
    /^;/ && /Sample Rate/ { block = int($4 / 1000) } /^;/ { next }
    { a = $2 < 0 ? -$2 : $2; b = $3 < 0 ? -$3 : $3; m = a > b ? a : b
      d1 = $2 - p2; d2 = $3 - p3; d1 = d1 < 0 ? -d1 : d1; d2 = d2 < 0 ? -d2 : d2
      if (i > 0) jump[i] = d1 > d2 ? d1 : d2; p2 = $2; p3 = $3; level[i] = m
      k = int(i / block); if (m > top[k]) top[k] = m; if (jump[i] > jtop[k]) jtop[k] = jump[i]; i++ }
    END { n = int(i / block)
      for (k = 10; k < n && s0 == 0; k++) if (top[k] < 0.0005) s0 = k
      if (!s0) { print "- - - - - -"; exit }
      for (k = s0; k < n && s1 == 0; k++) if (top[k] >= 0.0005) s1 = k
      for (k = s0 - 200; k < s0 - 50; k++) if (k >= 0 && top[k] > ref0) ref0 = top[k]
      near0 = top[s0 - 1] > top[s0 - 2] ? top[s0 - 1] : top[s0 - 2]
      j0 = 0; for (k = s0 - 5; k < s0; k++) if (jtop[k] > j0) j0 = jtop[k]
      if (!s1 || s1 + 200 > n) { printf "%.4f %.4f %.4f - - -\n", ref0, near0, j0; exit }
      for (k = s1 + 50; k < s1 + 200; k++) if (top[k] > ref1) ref1 = top[k]
      near1 = top[s1] > top[s1 + 1] ? top[s1] : top[s1 + 1]
      j1 = 0; for (k = s1; k < s1 + 5; k++) if (jtop[k] > j1) j1 = jtop[k]
      printf "%.4f %.4f %.4f %.4f %.4f %.4f\n", ref0, near0, j0, ref1, near1, j1 }'
}
faded() { awk -v r="$1" -v n="$2" -v j="$3" 'BEGIN { exit !(r != "-" && r > 0.05 && n < 0.1 * r && j <= 0.1) }'; }

for moment in title-stop restart quit; do
  read -r ref0 near0 j0 ref1 near1 j1 <<<"$(edges "$(echo "$(at "$moment") - 0.2" | bc -l)")"
  ok=0; faded "$ref0" "$near0" "$j0" && ok=1
  check "$moment: the music at $ref0 is at $near0 in the last 2 ms before it falls silent, the largest jump there $j0" $ok
  if [ "$moment" = restart ]; then
    ok=0; faded "$ref1" "$near1" "$j1" && ok=1
    check "$moment: the music comes back at $near1 in its first 2 ms, then at $ref1, the largest jump there $j1" $ok
  fi
done
read -r _ _ _ ref1 near1 j1 <<<"$(edges "$(echo "$(at attempt-start) - 0.3" | bc -l)")"
ok=0; faded "$ref1" "$near1" "$j1" && ok=1
check "attempt-start: the music starts at $near1 in its first 2 ms, then at $ref1, the largest jump there $j1" $ok

top=$(peak "$wav")
ok=0; awk -v p="$top" 'BEGIN { exit !(p <= 0.95) }' && ok=1
check "the loudest sample of the scene, the death step's pile-up included: $top" $ok
pile=$(sox "$wav" -n trim "$(at death)" 1.5 stat 2>&1 | awk '/Maximum amplitude/ {a = $3} /Minimum amplitude/ {b = -$3} END {print (a > b ? a : b)}')
echo "the death pile-up's loudest sample: $pile"

# band <from> <length> <band>: the RMS of that band there, both channels together.
band() { sox "$wav" -n trim "$1" "$2" remix 1,2 sinc "$3" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
for k in 1 2 3 4; do
  t=$(at wound "$k") q=$(at quiet "$k") best=-99 where=""
  for b in 500-1000 1000-2000 2000-4000 4000-8000; do
    db=$(awk -v s="$(band "$t" 0.06 "$b")" -v m="$(band "$q" 0.06 "$b")" \
      'BEGIN { printf "%.1f", 20 * log(s / m) / log(10) }')
    awk -v d="$db" -v b="$best" 'BEGIN { exit !(d > b) }' && { best=$db; where=$b; }
  done
  ok=0; awk -v d="$best" 'BEGIN { exit !(d >= 6) }' && ok=1
  check "wound $k: $best dB above the same music without it in $where Hz" $ok
done
[ "$status" -eq 0 ] || { cp "$wav" "$marks" "${VELMORA_KEEP:-/nonexistent}" 2>/dev/null || true; exit 1; }
