#!/usr/bin/env bash
# A banned player: the login stays pending, the suspension popup covers the loading screen, and the
# game does not go on to the main scene.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
game log.txt --seconds 6 --backend-fault ban --screenshot "$out/banned.png"
grep -q "Banned player popup displayed" "$out/log.txt"
if grep -q "Scene loading started" "$out/log.txt"; then exit 1; fi
test -s "$out/banned.png"
echo "e2e ok"
