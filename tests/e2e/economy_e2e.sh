#!/usr/bin/env bash
# The economy on the running game: the home menu's counters, 25 gems that fly into the gem counter
# (test hook), the balance in the cloud profile and after a restart, the "game_economy" reports, a
# purchase popup, an avatar bought with gems, and a purchase completed at start that waited in the
# preferences across the app's end. Four starts on one data folder.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
for run in first grant shop replay; do
    if [ "$run" = replay ]; then
        # Billing reported a purchase of 40 gems and the app ended before the main scene granted it.
        python3 - "$out/data/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
pending = [{"purchaseId": "e2e-purchase", "productId": "gem-pack", "items": {"gem": 40}}]
prefs["entries"]["Korvel.InventoryService.PendingPurchases"] = {"type": "string", "value": json.dumps(pending)}
json.dump(prefs, open(sys.argv[1], "w"))
PY
    fi
    play "$run.txt" "economy_$run.scenario"
done
# The home menu's account panel shows the default nickname, made from a user id that is new every run:
# its few letters take a looser tolerance.
for shot in counters granted purchase avatars avatar_bought; do
    like_reference "economy_$shot" --tolerance 64 0.01
done
# The grant, the purchase and the avatar, as analytics received them.
grep -q 'game_economy .*{"amount":25,"balance":25,"item_id":"GemID","placement":"sroptions"}' "$out/grant.txt" ||
    { echo "FAILED: no game_economy report of the grant"; exit 1; }
grep -q 'game_economy .*{"amount":100,"balance":125,"item_id":"GemID","placement":"inventory_service"}' "$out/shop.txt" ||
    { echo "FAILED: no game_economy report of the purchase"; exit 1; }
grep -q 'game_economy .*{"amount":-100,"balance":25,"item_id":"GemID","placement":"avatar_purchase"}' "$out/shop.txt" ||
    { echo "FAILED: no game_economy report of the avatar"; exit 1; }
grep -q "Giving items from init sequence!" "$out/replay.txt" &&
    grep -q 'game_economy .*{"amount":40,"balance":65,"item_id":"GemID","placement":"inventory_service"}' "$out/replay.txt" ||
    { echo "FAILED: the waiting purchase was not granted"; exit 1; }
if grep -q "PendingPurchases" "$out/data/prefs.json" || ! grep -q "e2e-purchase" "$out/data/Save.dat"; then
    echo "FAILED: the granted purchase is still waiting, or the save file does not know it"; exit 1
fi
server="$out/data/cloud/server/cloud.db"
uid=$(sqlite3 -bail -cmd ".timeout 2000" "$server" "SELECT uid FROM accounts WHERE anonymous = 1")
doc=$(sqlite3 -bail -cmd ".timeout 2000" "$server" "SELECT data FROM documents WHERE path = 'users/$uid'")
python3 - "$doc" "$out" <<'PY'
import glob, json, re, sys
doc = json.loads(sys.argv[1])
# 25 granted, 100 bought, 100 spent, 40 granted at the last start; 3 starting hints and 2 bought;
# the avatar owned and chosen.
assert doc["Gem"] == 65 and doc["Hint"] == 5, doc
assert doc["Avatars"] == {"avatar_target": True} and doc["CurrentAvatar"] == "avatar_target", doc
# The counter counted up piece by piece while pieces flew under the flow handler.
shown, flying = [], False
for dump in sorted(glob.glob(sys.argv[2] + "/flight_*.txt")):
    text = open(dump).read()
    shown.append(int(re.search(r'/GemCounter/Amount active .*text="(\d+)"', text).group(1)))
    flying |= "/GameCanvas/KorvelFlowHandler/GemFlowPiece active" in text
assert flying, "no piece was seen flying"
assert shown == sorted(shown) and shown[-1] == 25, shown
assert set(shown) & {12, 13}, shown
PY
echo "e2e ok"
