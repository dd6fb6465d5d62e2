#!/usr/bin/env bash
# A first start on a slow cloud shows the loading panel (compared with its reference) while the game
# loader waits, not an empty screen.
. "$(dirname "$0")/e2e_common.sh" "$@"
# The ad network fills nothing: no banner under the compared panel.
fresh_out
play log.txt slow_cloud.scenario --cloud-fault slow --ads-fault no-fill
if grep -q "Active scene is: GameScene" "$out/log.txt"; then echo "FAILED: the loader did not wait"; exit 1; fi
# The logo pulses from the moment the panel appears, which follows the backend's answers to the
# privacy start-up: the pulse's phase may differ by a few pixels around the logo.
like_reference slow_cloud --tolerance 8 0.02
echo "e2e ok"
