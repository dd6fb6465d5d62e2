#!/usr/bin/env bash
# What the log shows. A player's run prints warnings and errors only: no level answer, no records.
# --log-level debug shows those too, as debug lines; on a terminal without their markup. The
# framework's warnings always show. A profile value of a megabyte is cut in the log.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play() {
    local name="$1"
    shift
    "$pellum" --headless --scenario "$tests/e2e/level.scenario" --output-dir "$out/$name" \
        --data-dir "$out/$name/data" --cache-dir "$out/$name/cache" "$@"
}

# A: the player's default, online (it makes the account the last run reads). B: debug on a terminal.
play player 2>"$out/player.txt" &
a=$!
script -qefc "$(printf '%q ' "$pellum" --headless --scenario "$tests/e2e/level.scenario" --output-dir "$out/terminal" \
    --data-dir "$out/terminal/data" --cache-dir "$out/terminal/cache" --log-level debug)" "$out/terminal.txt" >/dev/null &
b=$!
# D: offline, the player's default: the framework's warnings reach the log whatever its LogLevel says.
"$pellum" --headless --seconds 3 --network off --data-dir "$out/offline/data" --cache-dir "$out/offline/cache" \
    2>"$out/offline.txt" &
d=$!
wait "$d" || { cat "$out/offline.txt"; fail "the offline run failed"; }
grep -q "^\[warning\] \[Korvel/.*OFFLINE" "$out/offline.txt" || { cat "$out/offline.txt"; fail "no framework warning"; }
wait "$a" || { cat "$out/player.txt"; fail "the player's run failed"; }
wait "$b" || { cat "$out/terminal.txt"; fail "the terminal run failed"; }

if grep -q "^\[info\]\|^\[debug\]" "$out/player.txt"; then fail "info or debug lines in a player's log"; fi
if grep -q "Target word is\|USER DATA\|Got Result From Server" "$out/player.txt"; then fail "the answer or a record in a player's log"; fi
grep -q "^\[warning\]\|^\[error\]" "$out/player.txt" || fail "no warning reached a player's log"

grep -q "\[debug\] .*Target word is" "$out/terminal.txt" || fail "the answer is not a debug line"
grep -q "\[debug\] ### USER DATA ###" "$out/terminal.txt" || fail "the user record is not a debug line without markup"
if grep -q "<color=\|<b>" "$out/terminal.txt"; then fail "markup on a terminal"; fi

# C: a nickname of a megabyte on the server; the log cuts it and keeps the markup (not a terminal).
server="$out/player/data/cloud/server/cloud.db"
uid=$(sqlite3 -bail -cmd ".timeout 2000" "$server" "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || fail "no account from the first run"
sqlite3 -bail -cmd ".timeout 2000" "$server" \
    "UPDATE documents SET data = json_set(data, '$.nick', printf('%.*c', 1000000, 'N')) WHERE path = 'users/$uid'"
"$pellum" --headless --seconds 10 --log-level debug --data-dir "$out/player/data" --cache-dir "$out/player/cache" \
    2>"$out/long.txt" || { tail -20 "$out/long.txt"; fail "the run with the long nickname failed"; }
grep -q "^nick : N*… (1000000 bytes in all)$" "$out/long.txt" || fail "the long nickname was not cut"
[ "$(stat -c %s "$out/long.txt")" -lt 500000 ] || fail "the log holds the whole nickname"
grep -q "<color=#2ECC71>" "$out/long.txt" || fail "markup stripped outside a terminal"
echo "e2e ok"
