#pragma once
// The SDK's purchase-flow analytics event "sdk_billing_purchase_flow": one step of a purchase with what
// the step knows about it.
#include <cstdint>
#include <optional>
#include <string>

#include "billing/sdk/BillingTypes.h"
#include "core/json/Json.h"

namespace Sondel {

struct BillingFlowEvent {
    static constexpr const char* EventName = "sdk_billing_purchase_flow";

    std::string action; // "purchase_started", "purchase_failed_billing_disabled", ...
    std::string flowId; // the transaction's id, when the step belongs to one
    std::string virtualProductId;
    std::string productId;
    std::string transactionId;
    std::string purchaseState;
    std::string providerName;
    std::optional<std::int64_t> errorCode;
    core::Json custom = core::Json::object();

    // Filled from a transaction: its id, product and provider.
    static BillingFlowEvent For(const std::string& action, const BillingTransaction& transaction);
    core::Json Parameters() const;
    // Through the SDK's analytics (nothing when none exists).
    void Log() const;
};

} // namespace Sondel
