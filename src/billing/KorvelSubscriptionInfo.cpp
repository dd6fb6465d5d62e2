/*
 * Condenses the store SDK's ownership records into plain values: a subscription becomes flags,
 * dates and durations, and an owned product becomes a history row. The current time is passed in
 * and no clock is read, so the same arguments give the same summary.
 */
#include "billing/KorvelSubscriptionInfo.h"

#include <algorithm>

namespace framework::billing {

KorvelSubscriptionInfo::KorvelSubscriptionInfo(const Sondel::BillingTypes::Subscription& s, std::int64_t nowSeconds)
    : virtualProductName(s.VirtualProductName), productId(s.StoreProductName) {
    // The clamp comes before the cast because a negative time would turn into a huge unsigned one:
    // -1 would become 18446744073709551615.
    isSubscribed = s.IsActive(static_cast<std::uint64_t>(std::max<std::int64_t>(0, nowSeconds)));
    isExpired = isCancelled = !isSubscribed;
    const auto& periods = s.SubscriptionPeriods;
    // Takes the start of the first period and the end of the last, so the periods must be in time
    // order. Periods 100-200 and 200-300 give start 100 and end 300.
    const std::int64_t start = periods.empty() ? 0 : static_cast<std::int64_t>(periods.front().Start);
    const std::int64_t end = periods.empty() ? 0 : static_cast<std::int64_t>(periods.back().End);
    // The minimum date stands for "never bought" (0001-01-01).
    purchaseDate = periods.empty() ? Date{std::chrono::seconds(-62135596800LL)} : Date{std::chrono::seconds(start)};
    subscriptionExpireDate = subscriptionCancelDate = Date{std::chrono::seconds(end)};
    // Never negative: with end 300, a time of 250 leaves 50 seconds and a time of 400 leaves 0.
    remainedTime = end > nowSeconds ? Duration(end - nowSeconds) : Duration(0);
    subscriptionPeriod = end > start ? Duration(end - start) : Duration(0);
}

PurchaseHistory PurchaseHistory::Of(const Sondel::BillingTypes::Consumable& consumable) {
    // The cast selects the other overload; without it this function would call itself forever.
    PurchaseHistory row = Of(static_cast<const Sondel::BillingTypes::NonConsumable&>(consumable));
    row.Items = consumable.Items;
    return row;
}

PurchaseHistory PurchaseHistory::Of(const Sondel::BillingTypes::NonConsumable& owned) {
    PurchaseHistory row;
    row.VirtualProductName = owned.VirtualProductName;
    row.State = owned.State;
    // Without purchase details the row keeps its defaults: time 0 and no properties.
    if (owned.PurchaseDetails) {
        row.PurchaseTime = owned.PurchaseDetails->Purchased;
        row.Properties = owned.PurchaseDetails->Properties();
    }
    return row;
}

} // namespace framework::billing
