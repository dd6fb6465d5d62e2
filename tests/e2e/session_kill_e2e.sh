#!/usr/bin/env bash
# No lock-out after a kill. The game is killed (SIGKILL) at each step of a session restore where a
# token can be lost: right after the backend committed the rotation, when the answer is in the
# client's hands, and after the client stored the new token. Every next start restores the same player.
# Then a malformed refresh answer, a damaged backend store (the player is registered anew, as for a
# deleted one), the loss of either local cloud store (the account and its profile survive) and a second
# game on the same data folder (refused, with the folder named).
set -uo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAILED: $*"; exit 1; }
# Short runs without pixels: a restore is done within a few seconds of game time.
seconds=2.5
run() { # name, then arguments; the exit status is the game's
    local name="$1"
    shift
    "$pellum" --headless --log-level info --render null --seconds "$seconds" --data-dir "$out/data" --cache-dir "$out/cache" \
        "$@" 2>"$out/$name.txt"
}
account() { sed -n 's/.*Session logged in. AccountId: \([A-Z0-9]*\).*/\1/p' "$out/$1.txt" | head -1; }
restored() { # name, account
    grep -q "Player restored" "$out/$1.txt" || { tail -30 "$out/$1.txt"; fail "$1: no restore"; }
    [ "$(account "$1")" = "$2" ] || fail "$1: another account ($(account "$1") instead of $2)"
}

run first || { cat "$out/first.txt"; fail "the first start"; }
grep -q "Player registered" "$out/first.txt" || fail "no player registered"
player=$(account first)
[ -n "$player" ] || fail "no account id"

for point in backend-refresh-rotated session-refresh-answered session-refresh-stored; do
    PELLUM_KILL_AT="$point" run "kill-$point"
    status=$?
    [ "$status" = 137 ] || { tail -20 "$out/kill-$point.txt"; fail "$point: not killed there (status $status)"; }
    run "after-$point" || { tail -30 "$out/after-$point.txt"; fail "$point: the next start failed"; }
    restored "after-$point" "$player"
done

# A refresh answer that is cut in half is not a lock-out either.
run malformed --backend-fault malformed
run after-malformed || fail "the start after a malformed answer"
restored after-malformed "$player"

# The cloud account and its profile, which no backend trouble below may change.
server="$out/data/cloud/server/cloud.db"
device="$out/data/cloud/device/cache.db"
q() { sqlite3 -bail -cmd ".timeout 2000" "$1" "$2" 2>/dev/null; }
uid=$(q "$device" "SELECT uid FROM signed_in")
[ -n "$uid" ] || fail "no signed-in cloud user"
profile=$(q "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
[ -n "$profile" ] || fail "no profile document"

# A damaged backend store: the backend no longer knows the player, who is registered anew.
store="$out/data/backend/sondel/sondel-backend.db"
[ -f "$store" ] || fail "no backend store at $store"
head -c 8192 /dev/urandom >"$store"
rm -f "$store-wal" "$store-shm"
# Left by a game killed in the middle of writing its preferences (they hold the refresh token).
echo '{"version":1}' >"$out/data/.prefs.json.tmp-99999999-0"
# The restore fails once and the registration follows on the back-off schedule.
seconds=6 run damaged || { tail -30 "$out/damaged.txt"; fail "the start with a damaged backend store"; }
[ ! -e "$out/data/.prefs.json.tmp-99999999-0" ] || fail "the temporary file of an interrupted write stayed"
grep -q "removed the temporary file of an interrupted write" "$out/damaged.txt" || fail "no log of the removal"
grep -q "does not know the stored player\|restore failed: ErrorPlayerNotFound" "$out/damaged.txt" || fail "the unknown player was not noticed"
grep -q "Player registered" "$out/damaged.txt" || fail "no new player after the damaged store"
grep -q "Active scene is: GameScene" "$out/damaged.txt" || fail "the game did not start"
[ "$(account damaged)" != "$player" ] || fail "the same account from a store that was lost"
[ "$(grep -c "Player registered" "$out/damaged.txt")" = 1 ] || fail "registered more than once"
[ "$(q "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")" = "$profile" ] ||
    fail "the cloud profile changed with the new backend player"

# The local cloud loses one store at a time: the signed-in account and its profile survive each loss.
for lost in "$server" "$device"; do
    head -c 8192 /dev/urandom >"$lost"
    rm -f "$lost-wal" "$lost-shm"
    name=$(basename "$lost" .db)
    run "lost-$name" || { tail -30 "$out/lost-$name.txt"; fail "the start after losing $lost"; }
    grep -q "moved aside" "$out/lost-$name.txt" || fail "$lost: not moved aside"
    grep -q "GameLoaderService: User already logged in with Id: $uid." "$out/lost-$name.txt" ||
        fail "$lost: the signed-in account was lost"
    [ "$(q "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")" = "$profile" ] ||
        fail "$lost: the profile changed"
done
grep -q "restored from this device's copy" "$out/lost-cloud.txt" || fail "the server store was not restored"
grep -q "signed in again as $uid" "$out/lost-cache.txt" || fail "the device's sign-in was not restored"

# Owner-only stores and no leftovers of interrupted writes.
for f in "$out"/data/backend/sondel/sondel-backend.db* "$out"/data/cloud/*/*.db*; do
    [ "$(stat -c %a "$f")" = 600 ] || fail "$f is $(stat -c %a "$f")"
done
if find "$out/data" -name '.*.tmp-*' | grep -q .; then fail "temporary files left"; fi

# One game per data folder: a second one names the folder and stops.
exec 9>"$out/data/pellum.lock"
flock -n 9 || fail "cannot take the lock for the test"
run second
status=$?
exec 9>&-
[ "$status" -ne 0 ] || fail "a second game on the same folder ran"
grep -q "The data folder $out/data is in use by another Pellum game" "$out/second.txt" || fail "no reason given"
echo "e2e ok"
