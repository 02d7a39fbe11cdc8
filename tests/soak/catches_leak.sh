#!/usr/bin/env bash
# The soak's leak check must still see the game's own leaks: a short soak that
# drops one attempt on purpose has to fail, with the attempt reported as a
# direct leak allocated by the soak's own code.
set -uo pipefail
soak=$1
out=$("$soak" 200 1234 plant-leak 2>&1)
rc=$?
fail() { echo "FAIL: $*"; echo "$out" | tail -n 60; exit 1; }
[ "$rc" -ne 0 ] || fail "the soak passed although it leaked an attempt"
echo "$out" | grep -q 'ERROR: LeakSanitizer: detected memory leaks' || fail "no leak report (exit code $rc)"
# The report names the allocation in our source, which no suppression matches.
echo "$out" | grep -A 8 '^Direct leak of' | grep -q 'SoakMain\.cpp' || fail "the leaked attempt is not reported"
echo "the planted leak was reported (exit code $rc)"
