#!/usr/bin/env bash
# A garbled backend (--backend-fault malformed) does not keep the loading screen up for ever: the
# login step fails its retries, the error with its retry button shows (compared with its reference),
# and the retry starts the start-up again. The game never goes on to the main scene meanwhile.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt loading_error.scenario --backend-fault malformed
grep -q "The backend's answer to the login cannot be used" "$out/log.txt" || fail "the garbled answer was not noticed"
grep -q "A loading step failed all its retries; offering a restart." "$out/log.txt" || fail "no error screen"
if grep -q "Scene loading started" "$out/log.txt"; then fail "the game went on to the main scene"; fi
like_reference loading_error
# The retry: the framework starts its loading steps again.
[ "$(grep -c "Found 9 loading steps" "$out/log.txt")" -ge 2 ] || fail "the retry did not restart the start-up"
echo "e2e ok"
