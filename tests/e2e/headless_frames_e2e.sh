#!/usr/bin/env bash
# The game runs headless for a fixed number of frames on a fresh data folder and exits 0.
set -euo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
"$pellum" --headless --log-level info --frames 5 --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/log.txt"
grep -q "exiting after 5 frames" "$out/log.txt"
"$pellum" --headless --log-level info --seconds 1 --network off --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/log2.txt"
grep -q "exiting after 60 frames" "$out/log2.txt"
# Bad arguments are refused with a non-zero exit code.
if "$pellum" --headless --network sideways 2>/dev/null; then exit 1; fi
echo "e2e ok"
