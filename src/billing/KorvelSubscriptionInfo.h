#pragma once
// A summary of one owned subscription, and one row of the purchase history.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"

namespace framework::billing {

struct KorvelSubscriptionInfo {
    using Date = std::chrono::sys_seconds;
    using Duration = std::chrono::seconds;

    std::string virtualProductName;
    std::string productId; // the store product name
    bool isSubscribed = false;
    bool isExpired = false;
    bool isCancelled = false;
    bool isFreeTrial = false;
    bool isAutoRenewing = false;
    bool isIntroductoryPricePeriod = false;
    Date purchaseDate{};
    Date subscriptionExpireDate{};
    Date subscriptionCancelDate{};
    Duration remainedTime{};
    std::string introductoryPrice;
    Duration introductoryPricePeriod{};
    std::int64_t introductoryPriceCycles = 0;
    Duration freeTrialPeriod{};
    Duration subscriptionPeriod{};

    KorvelSubscriptionInfo() = default;
    // From one SDK subscription at the given time (Unix seconds).
    KorvelSubscriptionInfo(const Sondel::BillingTypes::Subscription& subscription, std::int64_t nowSeconds);
};

struct PurchaseHistory {
    std::string VirtualProductName;
    std::uint64_t PurchaseTime = 0; // Unix seconds
    Sondel::BillingTypes::PurchaseState State = Sondel::BillingTypes::PurchaseState::Invalid;
    std::optional<std::vector<Sondel::BillingTypes::Consumable::Item>> Items; // none for kept products
    std::optional<std::map<std::string, std::string>> Properties;

    static PurchaseHistory Of(const Sondel::BillingTypes::Consumable& consumable);
    static PurchaseHistory Of(const Sondel::BillingTypes::NonConsumable& owned);
};

} // namespace framework::billing
