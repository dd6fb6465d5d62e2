/*
 * Turns one step of a purchase into an analytics event: a caller fills the fields by hand or
 * through For, and Log sends what Parameters flattens to JSON. Text fields left empty are dropped
 * there, so For can take a transaction that has no product.
 */
#include "billing/sdk/BillingFlowEvent.h"

#include "framework/sondel/Analytics.h"

namespace Sondel {

BillingFlowEvent BillingFlowEvent::For(const std::string& action, const BillingTransaction& transaction) {
    BillingFlowEvent event;
    event.action = action;
    event.flowId = transaction.Id;
    if (transaction.Product) {
        event.virtualProductId = transaction.Product->VirtualProductName;
        event.productId = transaction.Product->StoreProductName;
    }
    event.transactionId = transaction.StorePurchaseId;
    event.purchaseState = ToString(transaction.PurchaseStatus);
    event.providerName = ToString(transaction.Provider);
    return event;
}

core::Json BillingFlowEvent::Parameters() const {
    core::Json p{{"action", action}};
    auto put = [&](const char* key, const std::string& value) {
        if (!value.empty()) p[key] = value;
    };
    put("flow_id", flowId);
    put("virtual_product_id", virtualProductId);
    put("product_id", productId);
    put("transaction_id", transactionId);
    put("purchase_state", purchaseState);
    put("provider_name", providerName);
    if (errorCode) p["error_code"] = *errorCode;
    // Merged last, so a custom entry with the key "action" replaces the built-in value.
    for (auto it = custom.begin(); it != custom.end(); ++it)
        p[it.key()] = it.value();
    return p;
}

void BillingFlowEvent::Log() const {
    Analytics::LogStatic(EventName, Parameters());
}

} // namespace Sondel
