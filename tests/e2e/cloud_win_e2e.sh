#!/usr/bin/env bash
# Winning the first level online merges the changed profile fields into "users/{uid}", stamped with
# the server time.
set -euo pipefail
out="$2"
tests="$4"
"$tests/e2e/run_scenario.sh" "$1" "$out" "$tests/e2e/level.scenario"
server="$out/data/cloud/server/cloud.db"
uid=$(sqlite3 -bail -cmd ".timeout 2000" "$server" "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || { echo "FAILED: no anonymous account"; exit 1; }
doc=$(sqlite3 -bail -cmd ".timeout 2000" "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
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
