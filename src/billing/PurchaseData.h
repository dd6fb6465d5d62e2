#pragma once
// The outcome of one purchase, failure or restore.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "billing/IBillingProduct.h"
#include "billing/KorvelPurchaseStatus.h"

namespace framework::billing {

struct PurchaseData {
    KorvelPurchaseStatus status = KorvelPurchaseStatus::Succeeded;
    // The backend's purchase id; empty when unknown.
    std::string purchaseId;
    // The store's transaction id; empty when unknown.
    std::string storePurchaseId;
    // ISO code of `price`; none when unknown.
    std::optional<std::string> currencyCode;
    // In units of the currency, with its fraction (0.99); 0 when unknown.
    double price = 0.0;
    // The virtual product name.
    std::string name;
    std::optional<std::map<std::string, std::string>> ReceiptData;
    // None for an unknown product id.
    std::shared_ptr<IBillingProduct> Product;
};

} // namespace framework::billing
