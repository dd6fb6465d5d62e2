#!/usr/bin/env bash
# A garbled backend (--backend-fault malformed) does not keep the loading screen up for ever: the
# login step fails its retries, the error with its retry button shows (compared with its reference),
# and the retry starts the start-up again. The game never goes on to the main scene meanwhile.
set -euo pipefail
out="$2"
tests="$4"
"$tests/e2e/run_scenario.sh" "$1" "$out" "$tests/e2e/loading_error.scenario" --backend-fault malformed
fail() { echo "FAILED: $*"; exit 1; }
grep -q "The backend's answer to the login cannot be used" "$out/log.txt" || fail "the garbled answer was not noticed"
grep -q "A loading step failed all its retries; offering a restart." "$out/log.txt" || fail "no error screen"
if grep -q "Scene loading started" "$out/log.txt"; then fail "the game went on to the main scene"; fi
"$3" "$out/loading_error.png" "$tests/e2e/references/loading_error.png" "$out" loading_error
# The retry: the framework starts its loading steps again.
[ "$(grep -c "Found 9 loading steps" "$out/log.txt")" -ge 2 ] || fail "the retry did not restart the start-up"
echo "e2e ok"
