#!/usr/bin/env bash
# Chests on the running game: a first start makes the player, whose cloud profile is then moved to
# level index 4 with a full level chest and 3 star-chest points, as another device would; the next
# start opens the level chest from the home menu (its rewards granted once, "chest_open" on the
# closing tap) and shows the star chest's tutorial; the third plays level index 4, whose star loses a
# piece to a wrong letter and is collected by the right one. References: the chest popup closed and
# opened, the star on the board and after its hit.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
server="$out/data/cloud/server/cloud.db"
q() { sqlite3 -bail -cmd ".timeout 2000" "$server" "$1"; }
fail() { echo "FAILED: $*"; exit 1; }
run() {
    "$pellum" --headless --log-level info --date 2025-03-14 --scenario "$tests/e2e/chests_$1.scenario" \
        --output-dir "$out" --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/$1.txt" ||
        { cat "$out/$1.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$out/$1.txt" || { cat "$out/$1.txt"; exit 1; }
}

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
for shot in closed opened star star_hit; do
    "$compare" "$out/chests_$shot.png" "$tests/e2e/references/chests_$shot.png" "$out" "chests_$shot"
done
echo "e2e ok"
