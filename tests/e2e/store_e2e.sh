#!/usr/bin/env bash
# The store on the running game: a gem pack bought from the lite store and the starter pack from the
# home bundle button, each through the local store's dialog and the purchase popup; a purchase
# cancelled in the dialog grants nothing; the gems are kept across a restart. The lite store and the
# store popup are compared with their references.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAILED: $*"; exit 1; }
for run in first buy restart; do
    "$pellum" --headless --log-level info --scenario "$tests/e2e/store_$run.scenario" --output-dir "$out" \
        --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
done
for shot in lite popup; do
    "$compare" "$out/store_$shot.png" "$tests/e2e/references/store_$shot.png" "$out" "store_$shot"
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
