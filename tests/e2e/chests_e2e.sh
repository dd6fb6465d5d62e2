#!/usr/bin/env bash
# Chests on the running game: a first start makes the player, whose cloud profile is then moved to
# level index 4 with a full level chest and 3 star-chest points, as another device would; the next
# start opens the level chest from the home menu (its rewards granted once, "chest_open" on the
# closing tap) after the popup rules showed the chest tutorials; the third plays level index 4, whose
# star loses a piece to a wrong letter and is collected by the right one; the fourth buys the piggy
# bank and breaks it. References: the chest popup closed and opened, the star on the board and after
# its hit, and the piggy bank popup.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
server="$data/cloud/server/cloud.db"
q() { sql "$server" "$1"; }
run() { play "$1.txt" "chests_$1.scenario" --date 2025-03-14; }

run setup
uid=$(q "SELECT uid FROM accounts WHERE anonymous = 1")
[ -n "$uid" ] || fail "no anonymous account"
q "UPDATE documents SET data = json_set(data, '$.CurrentLevelIndex', 4, '$.LevelChest', 10, '$.StarChest', 3) WHERE path = 'users/$uid'"

run open
grep -q "ChestBasePopup: the Level_Chest chest opened with" "$out/open.txt" || fail "the level chest did not open"
[ "$(grep -c 'chest_open , params : {"chest_type":"level_chest"}' "$out/open.txt")" = 1 ] ||
    fail "no single chest_open report"
# The opening's first reward set (seeded by no openings yet) pays 40 gems and a target booster, once.
[ "$(grep -c '"item_id":"GemID","placement":"inventory_service"' "$out/open.txt")" = 1 ] || fail "the gems were not granted once"
doc=$(q "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" <<'PY'
import json, sys
doc = json.loads(sys.argv[1])
assert doc["LevelChest"] == 0 and doc.get("LevelChestOpen") == 1, doc
assert doc["Gem"] == 40 and doc["Target"] >= 1, doc
PY

run star
grep -q "StarChest: level 4 carries a star on column 4" "$out/star.txt" || fail "level index 4 carries no star"
grep -q "StarChest: a star was collected" "$out/star.txt" || fail "the star was not collected"
doc=$(q "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" <<'PY'
import json, sys
doc = json.loads(sys.argv[1])
assert doc["StarChest"] == 4, doc["StarChest"]
PY
# Past the piggy bank's unlock level with 300 saved gems: bought and broken into the gems.
q "UPDATE documents SET data = json_set(data, '$.CurrentLevelIndex', 6, '$.PiggyBank', 300) WHERE path = 'users/$uid'"
run piggy
grep -q "Piggy bank bought: break the pig" "$out/piggy.txt" || fail "the piggy bank was not bought"
grep -q 'game_economy .*{"amount":300,"balance":340,"item_id":"GemID","placement":"piggy_bank"}' "$out/piggy.txt" ||
    fail "the pig's gems did not reach the gems"
doc=$(q "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" <<'PY'
import json, sys
doc = json.loads(sys.argv[1])
assert doc["PiggyBank"] == 0 and doc["Gem"] == 340, (doc["PiggyBank"], doc["Gem"])
PY
for shot in closed opened star star_hit piggy; do
    like_reference "chests_$shot" --tolerance 64 0.01
done
echo "e2e ok"
