#!/usr/bin/env bash
# No lock-out after a kill. The game is killed (SIGKILL) at each step of a session restore: before the
# backend rotates the refresh token, right after it committed the rotation, when the answer is in the
# client's hands, and after the client stored the new token. Every next start restores the same player.
# Then a malformed refresh answer, a damaged backend store (the player is registered anew, as for a
# deleted one) and a second game on the same data folder (refused, with the folder named).
set -uo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAILED: $*"; exit 1; }
run() { # name, then arguments; the exit status is the game's
    local name="$1"
    shift
    "$pellum" --headless --seconds 6 --data-dir "$out/data" --cache-dir "$out/cache" "$@" 2>"$out/$name.txt"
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

for point in backend-refresh-received backend-refresh-rotated session-refresh-answered session-refresh-stored; do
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

# A damaged backend store: the backend no longer knows the player, who is registered anew.
store="$out/data/backend/sondel/sondel-backend.db"
[ -f "$store" ] || fail "no backend store at $store"
head -c 8192 /dev/urandom >"$store"
rm -f "$store-wal" "$store-shm"
run damaged || { tail -30 "$out/damaged.txt"; fail "the start with a damaged backend store"; }
grep -q "does not know the stored player\|restore failed: ErrorPlayerNotFound" "$out/damaged.txt" || fail "the unknown player was not noticed"
grep -q "Player registered" "$out/damaged.txt" || fail "no new player after the damaged store"
grep -q "Active scene is: GameScene" "$out/damaged.txt" || fail "the game did not start"
[ "$(account damaged)" != "$player" ] || fail "the same account from a store that was lost"
[ "$(grep -c "Player registered" "$out/damaged.txt")" = 1 ] || fail "registered more than once"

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
