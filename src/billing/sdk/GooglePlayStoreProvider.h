#pragma once
// The Google Play store provider over this machine's platform store (services::store::LocalStore):
// product prices from the store, its purchase flow with the store's own confirmation, its purchase list
// and finishing. It restores purchases automatically at start, as Google Play apps must process
// purchases made while they were not running.
#include "billing/sdk/IStoreProvider.h"
#include "core/events/Subscription.h"

namespace services::store {
struct StorePurchase;
}

namespace Sondel {

class GooglePlayStoreProvider final : public IStoreProvider {
public:
    GooglePlayStoreProvider();

    BillingTypes::Provider Kind() const override { return BillingTypes::Provider::GooglePlay; }
    core::Task<InitResult> Initialize(std::vector<std::shared_ptr<BillingTypes::Product>> catalog,
                                      std::vector<BillingTypes::Campaign> campaigns) override;
    bool IsEnabled() const override { return ready_; }
    bool PurchasesRestoredAutomatically() const override { return true; }
    const std::vector<std::shared_ptr<BillingTypes::Product>>& GetProducts() const override { return products_; }
    const std::vector<BillingTypes::Campaign>& GetCampaigns() const override { return campaigns_; }

    core::Task<StoreTransaction> Purchase(std::shared_ptr<BillingTypes::Product> product,
                                          std::string accountId) override;
    core::Task<std::vector<StoreTransaction>> QueryPurchases() override;
    core::Task<bool> Finish(StoreTransaction transaction, bool consume) override;
    core::Event<const StoreTransaction&>& PurchaseUpdated() override { return updated_; }

    static StoreTransaction FromStore(const services::store::StorePurchase& purchase);

private:
    bool ready_ = false;
    std::vector<std::shared_ptr<BillingTypes::Product>> products_;
    std::vector<BillingTypes::Campaign> campaigns_;
    core::Event<const StoreTransaction&> updated_;
    core::Subscription storeUpdates_; // the store's updates, for as long as this provider lives
};

} // namespace Sondel
