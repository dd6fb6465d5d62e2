/*
 * Holds the rules of the billing value types: how long a subscription runs, how its periods are
 * merged, how long to wait between validation retries, and how enums become text. The purchase
 * flow draws its waits from the transaction and logs statuses by these names. Purchase states can
 * be read back from their text.
 */
#include "billing/sdk/BillingTypes.h"

#include <algorithm>

namespace Sondel {

// Only the latest end counts: starts and gaps between periods are not looked at. With ends 100 and
// 250, second 250 is still active and 251 is not. Without periods the latest end is 0, so a real
// time is inactive.
bool BillingTypes::Subscription::IsActive(std::uint64_t nowSeconds) const {
    if (State != PurchaseState::Available) return false;
    std::uint64_t latest = 0;
    for (const auto& period : SubscriptionPeriods)
        latest = std::max(latest, period.End);
    return nowSeconds <= latest;
}

// Periods are joined without removing duplicates, and the stable sort keeps this object's ahead of
// the other's when starts are equal. The state can only be raised to Available; another state in
// `other` changes nothing.
void BillingTypes::Subscription::AddSubscriptionPeriodsFrom(const Subscription& other) {
    SubscriptionPeriods.insert(SubscriptionPeriods.end(), other.SubscriptionPeriods.begin(),
                               other.SubscriptionPeriods.end());
    std::stable_sort(SubscriptionPeriods.begin(), SubscriptionPeriods.end(),
                     [](const Period& a, const Period& b) { return a.Start < b.Start; });
    if (other.State == PurchaseState::Available) State = PurchaseState::Available;
}

// Without an original id in the receipt the answer is false; an original "A1" with StorePurchaseId
// "A2" gives true.
bool BillingTransaction::IsRepurchase() const {
    auto it = ReceiptData.find("originalTransactionId");
    return it != ReceiptData.end() && it->second != StorePurchaseId;
}

// Doubles from 1 s and stays at 32: counts 0 to 6 give 1, 2, 4, 8, 16, 32, 32. Each call raises
// the count, so call it once per wait.
double BillingTransaction::NextRetryDelaySeconds() {
    const int exponent = std::min(5, RetryCount);
    ++RetryCount;
    return static_cast<double>(1 << exponent);
}

const char* ToString(BillingTypes::ErrorCode code) {
    using E = BillingTypes::ErrorCode;
    switch (code) {
    case E::None: return "None";
    case E::ErrorNetwork: return "ErrorNetwork";
    case E::ErrorOther: return "ErrorOther";
    case E::ErrorNotInitialized: return "ErrorNotInitialized";
    case E::ErrorOperationCanceled: return "ErrorOperationCanceled";
    case E::ErrorMigrationFailed: return "ErrorMigrationFailed";
    case E::ErrorOperationFailed: return "ErrorOperationFailed";
    case E::ErrorInsufficientItems: return "ErrorInsufficientItems";
    case E::ErrorOperationInProgress: return "ErrorOperationInProgress";
    case E::ErrorPurchaseLimitExceeded: return "ErrorPurchaseLimitExceeded";
    case E::ErrorPurchaseLimitAlreadySet: return "ErrorPurchaseLimitAlreadySet";
    }
    // Reached only by a value outside the enum, such as a cast number.
    return "ErrorOther";
}

const char* ToString(BillingTypes::Provider provider) {
    using P = BillingTypes::Provider;
    switch (provider) {
    case P::Default: return "Default";
    case P::Simulator: return "Simulator";
    case P::GooglePlay: return "GooglePlay";
    case P::GooglePlayOnPC: return "GooglePlayOnPC";
    case P::Itunes: return "Itunes";
    case P::AppStore: return "AppStore";
    case P::MicrosoftStore: return "MicrosoftStore";
    case P::Amazon: return "Amazon";
    case P::Steam: return "Steam";
    case P::FastSpring: return "FastSpring";
    case P::Stash: return "Stash";
    }
    return "Default";
}

const char* ToString(BillingTypes::PurchaseInfo::PurchaseStatus status) {
    using S = BillingTypes::PurchaseInfo::PurchaseStatus;
    switch (status) {
    case S::Succeeded: return "Succeeded";
    case S::Failed: return "Failed";
    case S::Canceled: return "Canceled";
    case S::Pending: return "Pending";
    case S::Restored: return "Restored";
    case S::Waiting: return "Waiting";
    case S::Expired: return "Expired";
    case S::Refunded: return "Refunded";
    case S::Unavailable: return "Unavailable";
    }
    return "Failed";
}

const char* ToString(BillingTypes::PurchaseState state) {
    using S = BillingTypes::PurchaseState;
    switch (state) {
    case S::Invalid: return "INVALID";
    case S::Available: return "AVAILABLE";
    case S::Consumed: return "CONSUMED";
    case S::Expired: return "EXPIRED";
    case S::Cancelled: return "CANCELLED";
    case S::Acquired: return "ACQUIRED";
    }
    return "INVALID";
}

// Two pairs of providers share a name, so a name cannot be turned back into one provider. Default
// has none.
std::optional<std::string> StoreName(BillingTypes::Provider provider) {
    using P = BillingTypes::Provider;
    switch (provider) {
    case P::Simulator: return "simulator";
    case P::GooglePlay:
    case P::GooglePlayOnPC: return "googleplay";
    case P::Itunes:
    case P::AppStore: return "itunes";
    case P::MicrosoftStore: return "microsoft";
    case P::Amazon: return "amazon";
    case P::Steam: return "steam";
    case P::FastSpring: return "fastspring";
    case P::Stash: return "stash";
    case P::Default: break;
    }
    return std::nullopt;
}

// Reads back what ToString writes for a state. The match is exact, so "available" or an unknown
// word gives Invalid.
BillingTypes::PurchaseState ParsePurchaseState(const std::string& text) {
    using S = BillingTypes::PurchaseState;
    if (text == "AVAILABLE") return S::Available;
    if (text == "CONSUMED") return S::Consumed;
    if (text == "EXPIRED") return S::Expired;
    if (text == "CANCELLED") return S::Cancelled;
    if (text == "ACQUIRED") return S::Acquired;
    return S::Invalid;
}

} // namespace Sondel
