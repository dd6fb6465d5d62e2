#!/usr/bin/env bash
# Winning the first level online merges the changed profile fields into "users/{uid}", stamped with
# the server time.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt level.scenario
server="$data/cloud/server/cloud.db"
uid=$(sql "$server" "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || fail "no anonymous account"
doc=$(sql "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" <<'PY'
import json, sys
doc = json.loads(sys.argv[1])
# Three guesses won the level: the next level, one win, the streak and the guess count's tally.
assert doc["CurrentLevelIndex"] == 1, doc
assert doc["WinCount"] == 1 and doc["CurrentWinStreak"] == 1 and doc["MaxWinStreak"] == 1, doc
assert doc["GuessOrder"] == {"2": 1}, doc
assert len(doc["DailyPlayData"]) == 1, doc
# Stamped with the server clock (.NET ticks, after 2020).
assert doc["LastUpdateTime"] > 637134336000000000, doc
PY
echo "e2e ok"
