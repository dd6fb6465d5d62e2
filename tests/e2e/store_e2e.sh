#!/usr/bin/env bash
# The store on the running game: a gem pack bought from the lite store and the starter pack from the
# home bundle button, each through the local store's dialog and the purchase popup; a purchase
# cancelled in the dialog grants nothing; the gems are kept across a restart. The lite store and the
# store popup are compared with their references.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
for run in first buy restart; do
    play "$run.txt" "store_$run.scenario"
done
for shot in lite popup; do
    like_reference "store_$shot"
done
log="$out/buy.txt"
grep -q 'game_economy .*{"amount":100,"balance":100,"item_id":"GemID","placement":"inventory_service"}' "$log" ||
    fail "the gem pack was not granted by the purchase popup"
grep -q 'game_economy .*{"amount":250,"balance":350,"item_id":"GemID","placement":"inventory_service"}' "$log" ||
    fail "the starter pack was not granted"
[ "$(grep -c '"placement":"inventory_service"}' "$log")" -eq 5 ] || fail "a purchase was granted twice or not at all"
grep -q "Purchase Failure from SDK: Product='gems_medium'" "$log" || fail "the cancelled purchase was not reported"
grep -q "vp-gems-medium" "$log" && grep -q "Purchase Success: vp-gems-medium" "$log" && fail "the cancelled purchase went through"
echo "e2e ok"
