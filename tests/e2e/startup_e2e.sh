#!/usr/bin/env bash
# The default run starts the framework against the local backend: the nine loading steps, a new
# player on the first start, the same player restored on the second, and the hand-over to the
# main scene behind the loading screen; with the backend down, the same start from the cache.
set -euo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
run() {
    local name="$1"
    shift
    "$pellum" --headless --log-level info --seconds 8 --data-dir "$out/data" --cache-dir "$out/cache" "$@" 2>"$out/$name.txt" ||
        { cat "$out/$name.txt"; exit 1; }
}
run first
grep -q "Found 9 loading steps" "$out/first.txt"
grep -q 'sdk_loading_event , params : {"duration":[0-9.]*,"steps":9}' "$out/first.txt"
grep -q "Player registered" "$out/first.txt"
grep -q "Scene loading started" "$out/first.txt"
grep -q "Configuration status: Fetched" "$out/first.txt"
# The local cloud starts with the game's content on the first start only.
grep -q "\[LocalCloud\] content seeded" "$out/first.txt"
# Secrets and tokens never reach the log.
if grep -q "pellum-local-dev-client-secret" "$out/first.txt"; then exit 1; fi
run second
grep -q "Player restored" "$out/second.txt"
if grep -q "\[LocalCloud\] content seeded" "$out/second.txt"; then exit 1; fi
# With the backend down the start-up goes on offline from the cached configuration.
run down --backend-fault down
grep -q "Configuration status: Cached" "$out/down.txt"
grep -q 'sdk_loading_event , params : {"duration":[0-9.]*,"steps":9}' "$out/down.txt"
grep -q "Scene loading started" "$out/down.txt"
echo "e2e ok"
