#!/usr/bin/env bash
# A banned player: the login stays pending, the suspension popup covers the loading screen, and the
# game does not go on to the main scene.
set -euo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
"$pellum" --headless --log-level info --seconds 6 --backend-fault ban --data-dir "$out/data" --cache-dir "$out/cache" \
    --screenshot "$out/banned.png" 2>"$out/log.txt" || { cat "$out/log.txt"; exit 1; }
grep -q "Banned player popup displayed" "$out/log.txt"
if grep -q "Scene loading started" "$out/log.txt"; then exit 1; fi
test -s "$out/banned.png"
echo "e2e ok"
