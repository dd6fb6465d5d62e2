#!/usr/bin/env bash
# The daily challenge on a fixed date (14 March 2025): a first start makes the player, whose cloud
# profile is then moved past level 2 with 1-6 March won, as another device would; the next start
# plays today's daily level to a loss and, after the free retry, to a win, pays the first share and
# claims the first trophy once each, and compares the calendar, the fail, success and claim popups
# and the trophy list with their references; a third start finds the won day and the trophy kept.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
server="$data/cloud/server/cloud.db"
q() { sql "$server" "$1"; }
run() { play "$1.txt" "daily_$1.scenario" --date 2025-03-14; }

run setup
uid=$(q "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || fail "no anonymous account"
gems=$(q "SELECT json_extract(data, '$.Gem') FROM documents WHERE path = 'users/$uid'")
q "UPDATE documents SET data = json_set(data, '$.CurrentLevelIndex', 2, '$.DailyProgress', json('{\"2025/03/01\": 63}')) WHERE path = 'users/$uid'"

run play
for shot in calendar fail success claim trophies; do
    like_reference "daily_$shot"
done
[ "$(grep -c "Gems +14 (daily_gameplay_rewarded)" "$out/play.txt")" = 1 ] || fail "the trophy did not pay 14 gems once"
grep -q "Trophy claim button clicked: 0" "$out/play.txt" || fail "no claim"
[ "$(grep -c "Gems +50 (daily_success_share_button)" "$out/play.txt")" = 1 ] || fail "the share did not pay 50 gems once"
doc=$(q "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" "$gems" <<'PY'
import json, sys
doc, gems = json.loads(sys.argv[1]), int(sys.argv[2])
# 1-6 March and today (bit 13) won; trophy 0 claimed; 2 gems a day for 7 days and the share's 50.
assert doc["DailyProgress"] == {"2025/03/01": 63 | 1 << 13}, doc["DailyProgress"]
assert doc["DailyTrophies"] == {"2025/03/01": 1}, doc.get("DailyTrophies")
assert doc["Gem"] == gems + 14 + 50, (doc["Gem"], gems)
PY

run later
echo "e2e ok"
