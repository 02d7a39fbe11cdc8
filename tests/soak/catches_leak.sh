#!/usr/bin/env bash
# The soak's leak check must still see the game's own leaks: a short soak that
# drops one attempt on purpose has to fail, with the attempt reported as a
# direct leak allocated by the soak's own code.
set -uo pipefail
soak=$1
source "$(dirname "$0")/../e2e/lib.bash"
out=$("$soak" 200 1234 plant-leak 2>&1)
rc=$?
# Whichever check fails, the end of the soak's report shows why.
trap '[ $? -eq 0 ] || echo "$out" | tail -n 60' EXIT
[ "$rc" -ne 0 ] || fail "the soak passed although it leaked an attempt"
# The report names the allocation in our source, which no suppression matches.
# (Only the leak entries are looked for: a line the driver's threads print at
# the same moment may cut into the report's heading.)
echo "$out" | grep -A 8 'Direct leak of' | grep -q 'SoakMain\.cpp' || fail "the leaked attempt is not reported (exit code $rc)"
echo "the planted leak was reported (exit code $rc)"
