/*
 * Connects the platform store to the SDK's provider interface. Initialize must succeed first: it
 * asks the store for details of the backend's products and keeps priced copies of those the store
 * knows, which GetProducts and GetCampaigns then serve. Purchases reach the SDK by three routes,
 * the answer of a purchase flow, the purchase list and the store's update event, and all three go
 * through FromStore so that they look alike. A purchase ends with Finish, which needs the token
 * that FromStore copied.
 */
#include "billing/sdk/GooglePlayStoreProvider.h"

#include "services/store/LocalStore.h"

namespace Sondel {

using services::store::LocalStore;
using services::store::StorePurchaseState;
using services::store::StoreResponse;

GooglePlayStoreProvider::GooglePlayStoreProvider() {
    // The handler captures this, so the subscription is kept in a member and must not outlive the
    // provider.
    storeUpdates_ = LocalStore::purchasesUpdated().Add(
        [this](const services::store::StorePurchase& purchase) { updated_.Invoke(FromStore(purchase)); });
}

StoreTransaction GooglePlayStoreProvider::FromStore(const services::store::StorePurchase& purchase) {
    StoreTransaction t;
    // Any state other than Purchased is reported as Pending, so a state added to the store later
    // would not be taken for a paid purchase.
    t.result = purchase.state == StorePurchaseState::Purchased ? StoreTransaction::Result::Purchased
                                                               : StoreTransaction::Result::Pending;
    t.storeProductName = purchase.productId;
    t.orderId = purchase.orderId;
    t.purchaseToken = purchase.purchaseToken;
    t.purchaseTimeMs = purchase.purchaseTimeMs;
    t.finished = purchase.acknowledged;
    // These two keys are the ones the wallet service looks up when it builds a validation request.
    // The JSON is passed on as the store gave it, since the signature belongs to that exact text.
    t.receiptData = {{"receiptData", purchase.originalJson}, {"signature", purchase.signature}};
    return t;
}

core::Task<IStoreProvider::InitResult>
GooglePlayStoreProvider::Initialize(std::vector<std::shared_ptr<BillingTypes::Product>> catalog,
                                    std::vector<BillingTypes::Campaign> campaigns) {
    // Cleared first, so IsEnabled is false while the query runs and stays false after a failure.
    // The lists of an earlier successful run are kept in that case.
    ready_ = false;
    InitResult result;
    if (!LocalStore::IsRunning()) {
        result.code = BillingTypes::ErrorCode::ErrorOperationFailed;
        result.message = "Failed to select an initialized provider";
        co_return result;
    }
    // Catalog and campaign products are priced by one query. A product found in both puts its name
    // in the list twice.
    std::vector<std::string> names;
    for (const auto& product : catalog)
        names.push_back(product->StoreProductName);
    for (const auto& campaign : campaigns)
        for (const auto& product : campaign.CampaignProducts)
            names.push_back(product->StoreProductName);
    auto querying = LocalStore::QueryProductDetails(names);
    const auto details = co_await querying;
    // No details for a non-empty catalog means the load failed. An empty catalog is accepted and
    // leaves the provider ready with no catalog products.
    if (!catalog.empty() && details.empty()) {
        result.code = BillingTypes::ErrorCode::ErrorOperationFailed;
        result.message = "Failed to load catalog";
        co_return result;
    }
    // The store's price replaces the catalog's default one; what the store does not sell is left out.
    auto priced = [&](const std::shared_ptr<BillingTypes::Product>& product) -> std::shared_ptr<BillingTypes::Product> {
        for (const auto& d : details) {
            if (d.productId != product->StoreProductName) continue;
            // The price goes into a copy because the backend's record is shared and must keep its
            // own values. A product in both the catalog and a campaign therefore ends up as two
            // separate copies.
            auto copy = std::make_shared<BillingTypes::Product>(*product);
            BillingTypes::CatalogPrice price;
            price.CurrencyCode = d.currencyCode;
            price.PriceAmountMicros = static_cast<std::uint64_t>(d.priceMicros);
            price.CountryCode = d.countryCode;
            price.LocalizedPrice = d.formattedPrice;
            copy->Price = price;
            copy->BillingProvider = BillingTypes::Provider::GooglePlay;
            return copy;
        }
        return nullptr;
    };
    // The old lists are replaced only after the query has succeeded. There is no suspension from
    // here to the end, so other code on the same loop does not see a half-built list.
    products_.clear();
    for (const auto& product : catalog)
        if (auto p = priced(product)) products_.push_back(std::move(p));
    campaigns_.clear();
    for (auto& campaign : campaigns) {
        BillingTypes::Campaign sold = campaign;
        // The campaign keeps its name, id and times, and its products are rebuilt from those the
        // store sells. If none are left it stays in the list with no products.
        sold.CampaignProducts.clear();
        for (const auto& product : campaign.CampaignProducts)
            if (auto p = priced(product)) sold.CampaignProducts.push_back(std::move(p));
        campaigns_.push_back(std::move(sold));
    }
    ready_ = true;
    result.ready = true;
    co_return result;
}

core::Task<StoreTransaction> GooglePlayStoreProvider::Purchase(std::shared_ptr<BillingTypes::Product> product,
                                                               std::string accountId) {
    auto flow = LocalStore::LaunchPurchaseFlow(product->StoreProductName, std::move(accountId));
    const auto answer = co_await flow;
    StoreTransaction t;
    t.storeProductName = product->StoreProductName;
    // The store's own text is preferred, with the name of the response as fallback. Name and
    // message set here serve the unsuccessful answers, since Ok replaces the whole record.
    t.message = answer.debugMessage.empty() ? ToString(answer.response) : answer.debugMessage;
    switch (answer.response) {
    case StoreResponse::Ok:
        t = FromStore(*answer.purchase);
        break;
    case StoreResponse::UserCanceled:
        t.result = StoreTransaction::Result::Canceled;
        break;
    // Kept apart from Failed so that the caller can tell a purchase the account already holds from
    // one that went wrong.
    case StoreResponse::ItemAlreadyOwned:
        t.result = StoreTransaction::Result::AlreadyOwned;
        break;
    default:
        t.result = StoreTransaction::Result::Failed;
        break;
    }
    co_return t;
}

core::Task<std::vector<StoreTransaction>> GooglePlayStoreProvider::QueryPurchases() {
    auto query = LocalStore::QueryPurchases();
    const auto purchases = co_await query;
    std::vector<StoreTransaction> out;
    for (const auto& p : purchases)
        out.push_back(FromStore(p));
    co_return out;
}

core::Task<bool> GooglePlayStoreProvider::Finish(StoreTransaction transaction, bool consume) {
    // Both calls identify the purchase by its token alone. Consuming lets the product be bought
    // again, while acknowledging keeps it owned.
    auto finishing = consume ? LocalStore::Consume(transaction.purchaseToken)
                             : LocalStore::Acknowledge(transaction.purchaseToken);
    const StoreResponse response = co_await finishing;
    co_return response == StoreResponse::Ok;
}

} // namespace Sondel
