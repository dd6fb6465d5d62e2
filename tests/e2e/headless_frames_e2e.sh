#!/usr/bin/env bash
# The game runs headless for a fixed number of frames on a fresh data folder and exits 0.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
game log.txt --frames 5
grep -q "exiting after 5 frames" "$out/log.txt"
game log2.txt --seconds 1 --network off
grep -q "exiting after 60 frames" "$out/log2.txt"
# Bad arguments are refused with a non-zero exit code.
if "$pellum" --headless --network sideways 2>/dev/null; then exit 1; fi
echo "e2e ok"
