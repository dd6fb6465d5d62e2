#!/usr/bin/env bash
# A player's profile survives the process being killed while the profile is being written. The first
# start runs with a slow local cloud, so the new profile's write waits on the device for the server;
# the process is killed (SIGKILL) exactly then. The next start delivers the waiting write and reads
# the profile back whole.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
server="$out/data/cloud/server/cloud.db"
device="$out/data/cloud/device/cache.db"
q() { sqlite3 -bail -cmd ".timeout 2000" "$1" "$2" 2>/dev/null; }

"$pellum" --headless --log-level debug --data-dir "$out/data" --cache-dir "$out/cache" --cloud-fault slow 2>"$out/killed.txt" &
pid=$!
queued=0
for _ in $(seq 1 1200); do
    if ! kill -0 "$pid" 2>/dev/null; then cat "$out/killed.txt"; fail "pellum ended on its own"; fi
    if [ -f "$device" ] && [ "$(q "$device" "SELECT COUNT(*) FROM pending_writes WHERE path LIKE 'users/%'" || echo 0)" -gt 0 ]; then
        queued=1
        break
    fi
    sleep 0.05
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ "$queued" = 1 ] || { tail -40 "$out/killed.txt"; fail "the profile write was never seen waiting"; }
uid=$(q "$device" "SELECT uid FROM signed_in")
[ -n "$uid" ] || fail "no signed-in user after the kill"
grep -q "GameLoaderService: User logged in first time with Id: $uid." "$out/killed.txt" || fail "no first sign-in"

# The next start: the waiting write reaches the server and the profile is read back whole.
"$pellum" --headless --log-level debug --seconds 15 --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/next.txt" ||
    { cat "$out/next.txt"; exit 1; }
grep -q "GameLoaderService: User already logged in with Id: $uid." "$out/next.txt" || fail "not the same user"
[ "$(q "$device" "SELECT COUNT(*) FROM pending_writes")" = 0 ] || fail "writes still waiting"
doc=$(q "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
[ -n "$doc" ] || fail "no profile document after the restart"
python3 - "$uid" "$doc" <<'PY'
import json, sys
uid, doc = sys.argv[1], json.loads(sys.argv[2])
assert doc.get("id") == uid, doc
for key in ("CurrentLevelIndex", "Gem", "Hint", "league", "room", "nick"):
    assert key in doc, (key, doc)
PY
grep -q "id : $uid" "$out/next.txt" || fail "the profile was not read back"
if grep -q "does not parse\|could not be read\|moved aside" "$out/next.txt"; then fail "a damaged store"; fi
grep -q "Active scene is: GameScene" "$out/next.txt" || fail "no game scene after the restart"
echo "e2e ok"
