#pragma once
// Reading the backend's billing records: catalog products and campaigns, prices, purchase details and
// the wallet's consumables, non-consumables and subscriptions. A missing or negative number reads as
// 0. A record without its required keys fails the whole reading (BillingParseError); a purchase from a
// store this SDK does not know is skipped with a warning.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"
#include "core/json/Json.h"

namespace Sondel {

class BillingParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WalletContents {
    // Absent when the answer's list was missing or empty.
    std::optional<std::vector<BillingTypes::Consumable>> Consumables;     // state Available
    std::optional<std::vector<BillingTypes::Consumable>> UsedConsumables; // state Consumed
    std::optional<std::vector<BillingTypes::NonConsumable>> NonConsumables;
    std::optional<std::vector<BillingTypes::Subscription>> Subscriptions; // one per product
};

namespace billingjson {

std::optional<BillingTypes::Price> ReadPrice(const core::Json& value);
// The purchase-detail keys of an owned purchase; nothing for an unsupported store (logged).
std::optional<BillingTypes::PurchaseDetails> ReadPurchaseDetails(const core::Json& object);
// Nothing when the purchase is skipped (unsupported store).
std::optional<BillingTypes::Consumable> ReadConsumable(const core::Json& object);
std::optional<BillingTypes::NonConsumable> ReadNonConsumable(const core::Json& object);
BillingTypes::Subscription ReadSubscription(const core::Json& object);
// The wallet payload of a fetch, or the "wallet" member of a consume or validation answer.
WalletContents ReadWallet(const core::Json& payload);

// A catalog product as the backend sells it to one store (its "storeProductName" set); nothing when it
// has no store product name.
std::shared_ptr<BillingTypes::Product> ReadCatalogProduct(const core::Json& object);
BillingTypes::Campaign ReadCampaign(const core::Json& object);

std::string Text(const core::Json& object, const char* key);

} // namespace billingjson
} // namespace Sondel
