#!/usr/bin/env bash
# The default run starts the framework against the local backend: the nine loading steps, a new
# player on the first start, the same player restored on the second, and the hand-over to the
# main scene behind the loading screen.
set -euo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
run() {
    "$pellum" --headless --seconds 8 --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/$1.txt" ||
        { cat "$out/$1.txt"; exit 1; }
}
run first
grep -q "Found 9 loading steps" "$out/first.txt"
grep -q 'sdk_loading_event , params : {"duration":[0-9.]*,"steps":9}' "$out/first.txt"
grep -q "Player registered" "$out/first.txt"
grep -q "Scene loading started" "$out/first.txt"
# Secrets and tokens never reach the log.
if grep -q "pellum-local-dev-client-secret" "$out/first.txt"; then exit 1; fi
run second
grep -q "Player restored" "$out/second.txt"
echo "e2e ok"
