#pragma once
// The SDK's view of one platform store: it prices the backend's catalog, runs the store's own purchase
// flow, lists what the store still holds and finishes purchases (consumed, or acknowledged as kept).
// A purchase the app has not finished is handed out again by the store until it is.
#include <memory>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"

namespace Sondel {

struct StoreTransaction {
    enum class Result { Purchased, Pending, Canceled, AlreadyOwned, Failed };
    Result result = Result::Failed;
    std::string storeProductName;
    std::string orderId;       // the store's transaction id
    std::string purchaseToken;
    std::int64_t purchaseTimeMs = 0;
    bool finished = false;     // acknowledged by the app (kept products only; consumed ones are gone)
    std::map<std::string, std::string> receiptData; // "receiptData" (the signed receipt) and "signature"
    std::string message;
};

class IStoreProvider {
public:
    struct InitResult {
        bool ready = false;
        BillingTypes::ErrorCode code = BillingTypes::ErrorCode::None;
        std::string message;
    };

    virtual ~IStoreProvider() = default;

    virtual BillingTypes::Provider Kind() const = 0;
    // Takes the backend's catalog; keeps the products the store sells, priced by the store.
    virtual core::Task<InitResult> Initialize(std::vector<std::shared_ptr<BillingTypes::Product>> catalog,
                                              std::vector<BillingTypes::Campaign> campaigns) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool PurchasesRestoredAutomatically() const = 0;
    virtual const std::vector<std::shared_ptr<BillingTypes::Product>>& GetProducts() const = 0;
    virtual const std::vector<BillingTypes::Campaign>& GetCampaigns() const = 0;

    virtual core::Task<StoreTransaction> Purchase(std::shared_ptr<BillingTypes::Product> product,
                                                  std::string accountId) = 0;
    // Pending, unfinished and kept purchases.
    virtual core::Task<std::vector<StoreTransaction>> QueryPurchases() = 0;
    // Consumes a consumable's purchase or acknowledges a kept one; false when the store refused.
    virtual core::Task<bool> Finish(StoreTransaction transaction, bool consume) = 0;
    // A pending purchase that went through while the app runs.
    virtual core::Event<const StoreTransaction&>& PurchaseUpdated() = 0;
};

} // namespace Sondel
