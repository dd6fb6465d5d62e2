#!/usr/bin/env bash
# A purchase survives the game being killed between the payment and its crediting. The gem pack is
# paid in the local store's dialog while the device has no network, so the backend never hears of it
# and billing keeps retrying; the process is killed (SIGKILL) then. The next start finds the paid,
# unfinished purchase in the store, has the backend validate it and reports it, once; a purchase
# made in the store app while the game was down is delivered the same way.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
data="$out/data"
store_tool="$(dirname "$pellum")/tools/store/pellum-store"
q() { sqlite3 -bail -cmd ".timeout 2000" "$1" "$2" 2>/dev/null; }
store="$data/store/store.db"
backend="$data/backend/sondel/sondel-billing.db"

"$pellum" --headless --log-level info --dev-tools --scenario "$(dirname "$0")/billing_kill.scenario" --data-dir "$data" \
    --cache-dir "$out/cache" 2>"$out/killed.txt" &
pid=$!
paid=0
for _ in $(seq 1 1200); do
    if ! kill -0 "$pid" 2>/dev/null; then cat "$out/killed.txt"; fail "pellum ended on its own"; fi
    if [ -f "$store" ] && [ "$(q "$store" "SELECT COUNT(*) FROM purchases WHERE consumed = 0" || echo 0)" -gt 0 ]; then
        paid=1
        break
    fi
    sleep 0.05
done
sleep 0.5
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ "$paid" = 1 ] || { tail -40 "$out/killed.txt"; fail "the payment was never seen"; }
[ "$(q "$backend" "SELECT COUNT(*) FROM purchases" || echo 0)" = 0 ] || fail "the backend heard of it before the kill"

# Bought in the store app while the game is down.
"$store_tool" --data-dir "$data" buy com.drommel.pellum.gems_small >"$out/tool.txt" || fail "the store tool"

"$pellum" --headless --log-level info --seconds 12 --data-dir "$data" --cache-dir "$out/cache" 2>"$out/next.txt" ||
    { cat "$out/next.txt"; exit 1; }
reported="SondelBillingService\]: Purchase .* completed outside a purchase call"
[ "$(grep -c "$reported" "$out/next.txt")" = 2 ] || { grep -i billing "$out/next.txt"; fail "not delivered"; }
grep -q "SondelBillingService\]: Purchase .* of gems_medium completed outside" "$out/next.txt" || fail "the killed purchase"
grep -q "SondelBillingService\]: Purchase .* of gems_small completed outside" "$out/next.txt" || fail "the store app's purchase"
[ "$(q "$backend" "SELECT COUNT(*) FROM purchases")" = 2 ] || fail "backend purchases"
[ "$(q "$store" "SELECT COUNT(*) FROM purchases WHERE consumed = 0")" = 0 ] || fail "left unfinished at the store"

# Once only: the start after that has nothing to deliver.
"$pellum" --headless --log-level info --seconds 8 --data-dir "$data" --cache-dir "$out/cache" 2>"$out/third.txt" ||
    { cat "$out/third.txt"; exit 1; }
if grep -q "completed outside a purchase call" "$out/third.txt"; then fail "delivered twice"; fi
echo "e2e ok"
