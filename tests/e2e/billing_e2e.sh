#!/usr/bin/env bash
# Real-money purchases on this machine, through the billing tester: a gem pack confirmed in the local
# store's dialog is validated by the backend, consumed, credited and reported; the ad removal too; a
# gem pile is paid on the web shop's checkout card and verified with the shop. The next start on the
# same device restores the ad removal and hands out nothing twice. The three new screens are
# compared with their references.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
data="$out/data"
q() { sqlite3 -bail -cmd ".timeout 2000" "$1" "$2"; }
fail() { echo "FAILED: $*"; exit 1; }
play() {
    local name="$1"
    "$pellum" --headless --log-level info --dev-tools --scenario "$tests/e2e/$name.scenario" --output-dir "$out" --data-dir "$data" \
        --cache-dir "$out/cache" 2>"$out/$name.txt" || { cat "$out/$name.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$out/$name.txt" || { cat "$out/$name.txt"; exit 1; }
}

play billing_buy
log="$out/billing_buy.txt"
grep -q "Consumable product 'gems_small' consumed. Items granted: {\"gem\":100}" "$log" || fail "gems not consumed"
grep -q "Credited platform-independent item: gem, Amount: 100. New balance: 100" "$log" || fail "gems not credited"
grep -q "Purchase Success: vp-gems-small" "$log" || fail "gem pack not reported"
grep -q "Purchase Success: vp-remove-ads" "$log" || fail "ad removal not reported"
grep -q "User is now PREMIUM!" "$log" || fail "not premium"
grep -q "Stash purchase success: ORD-" "$log" || fail "web-shop purchase not verified"
# What the backend, the store and the shop keep.
backend="$data/backend/sondel/sondel-billing.db"
[ "$(q "$backend" "SELECT state FROM purchases WHERE product_name = 'gems_small'")" = CONSUMED ] || fail "backend gems"
[ "$(q "$backend" "SELECT state FROM purchases WHERE product_name = 'remove-ads'")" = AVAILABLE ] || fail "backend ads"
store="$data/store/store.db"
[ "$(q "$store" "SELECT consumed FROM purchases WHERE product_id LIKE '%gems_small'")" = 1 ] || fail "store gems"
[ "$(q "$store" "SELECT acknowledged FROM purchases WHERE product_id LIKE '%remove_ads'")" = 1 ] || fail "store ads"
[ "$(q "$data/webshop/shop.db" "SELECT state FROM checkouts")" = PAID ] || fail "shop checkout"
# The shop's key never reaches the log.
if grep -q "pellum-local-dev-web-shop-key" "$log"; then fail "the web-shop key was logged"; fi
for shot in billing_tester billing_store_dialog billing_checkout billing_bought; do
    "$compare" "$out/$shot.png" "$tests/e2e/references/$shot.png" "$out" "$shot"
done

play billing_restore
log="$out/billing_restore.txt"
grep -q "Restore Purchase Completed!" "$log" || fail "no restore"
if grep -q "completed outside a purchase call" "$log"; then fail "a purchase was handed out twice"; fi
[ "$(q "$backend" "SELECT COUNT(*) FROM purchases")" = 2 ] || fail "backend purchases"
echo "e2e ok"
