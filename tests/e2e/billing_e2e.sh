#!/usr/bin/env bash
# Real-money purchases on this machine, through the billing tester: a gem pack confirmed in the local
# store's dialog is validated by the backend, consumed, credited and reported; the ad removal too; a
# gem pile is paid on the web shop's checkout card and verified with the shop. The next start on the
# same device restores the ad removal and hands out nothing twice. The three new screens are
# compared with their references.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
q() { sql "$@"; }
run() { play "$1.txt" "$1.scenario" --dev-tools; }

run billing_buy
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
    like_reference "$shot"
done

run billing_restore
log="$out/billing_restore.txt"
grep -q "Restore Purchase Completed!" "$log" || fail "no restore"
if grep -q "completed outside a purchase call" "$log"; then fail "a purchase was handed out twice"; fi
[ "$(q "$backend" "SELECT COUNT(*) FROM purchases")" = 2 ] || fail "backend purchases"
echo "e2e ok"
