#!/usr/bin/env bash
# The cloud account on the local cloud: the first start (online) makes an anonymous Firebase user and
# its profile document "users/{uid}"; the second start signs in as the same user and reads the
# profile back from the server.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
log_level=debug
server="$data/cloud/server/cloud.db"
run() {
    local name="$1"
    shift
    game "$name.txt" --seconds 15 "$@"
}
q() { sql "$@"; }

run first
[ "$(q "$server" "SELECT COUNT(*) FROM accounts")" = 1 ] || fail "one account expected"
uid=$(q "$server" "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || fail "no anonymous account"
grep -q "GameLoaderService: User logged in first time with Id: $uid." "$out/first.txt" || fail "no first sign-in"
grep -q "Active scene is: GameScene" "$out/first.txt" || fail "no game scene on the first start"
doc=$(q "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
[ -n "$doc" ] || fail "no profile document users/$uid"
python3 - "$uid" "$doc" <<'PY'
import json, sys
uid, doc = sys.argv[1], json.loads(sys.argv[2])
assert doc.get("id") == uid, doc
for key in ("CurrentLevelIndex", "Gem", "Hint", "league", "room"):
    assert key in doc, (key, doc)
PY

# The server's copy is what the second start reads: change it there, as another device would.
q "$server" "UPDATE documents SET data = json_set(data, '$.nick', 'ReadBack42') WHERE path = 'users/$uid'"
run second
grep -q "GameLoaderService: User already logged in with Id: $uid." "$out/second.txt" || fail "not the same user"
grep -q "nick : ReadBack42" "$out/second.txt" || fail "the profile was not read back"
if grep -q "GameLoaderService: User logged in first time" "$out/second.txt"; then fail "signed in again"; fi
[ "$(q "$server" "SELECT COUNT(*) FROM accounts")" = 1 ] || fail "a second account was made"
grep -q "Active scene is: GameScene" "$out/second.txt" || fail "no game scene on the second start"
echo "e2e ok"
