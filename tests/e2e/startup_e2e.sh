#!/usr/bin/env bash
# The default run starts the framework against the local backend: the nine loading steps, a new
# player on the first start, the same player restored on the second, and the hand-over to the
# main scene behind the loading screen; with the backend down, the same start from the cache.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
run() {
    local name="$1"
    shift
    game "$name.txt" --seconds 8 "$@"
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
# Only the player's language has its word data read.
test "$(grep -c 'Word data ".*" loaded' "$out/first.txt")" = 1
grep -q 'Word data "en" loaded' "$out/first.txt"
# The backup of the save file is never the first start's empty file.
test -s "$out/data/Save.dat.bak"
if grep -q '"$rlength": 0' "$out/data/Save.dat.bak"; then exit 1; fi
run second
grep -q "Player restored" "$out/second.txt"
if grep -q "\[LocalCloud\] content seeded" "$out/second.txt"; then exit 1; fi
# With the backend down the start-up goes on offline from the cached configuration.
run down --backend-fault down
grep -q "Configuration status: Cached" "$out/down.txt"
grep -q 'sdk_loading_event , params : {"duration":[0-9.]*,"steps":9}' "$out/down.txt"
grep -q "Scene loading started" "$out/down.txt"
# A player who chose French starts with the French word data and no other.
mkdir -p "$out/fr/data"
cat >"$out/fr/data/prefs.json" <<'JSON'
{"version": 1, "entries": {"Lang": {"type": "string", "value": "fr"}}}
JSON
"$pellum" --headless --log-level info --seconds 8 --data-dir "$out/fr/data" --cache-dir "$out/fr/cache" 2>"$out/fr.txt" ||
    { cat "$out/fr.txt"; exit 1; }
test "$(grep -c 'Word data ".*" loaded' "$out/fr.txt")" = 1
grep -q 'Word data "fr" loaded' "$out/fr.txt"
echo "e2e ok"
