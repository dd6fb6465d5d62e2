#pragma once
// The framework's billing service, an add-on loading step. This build has no store: start-up brings
// up an empty catalog, so every purchase of an id fails as an unknown product and nothing is owned.
// No offline support; the start-up runs again when the connection returns.
#include <memory>
#include <string_view>
#include <vector>

#include "billing/IBillingProvider.h"
#include "core/di/Inject.h"
#include "framework/core/BaseService.h"

namespace framework::billing {

class BillingService final : public BaseService, public IBillingProvider, public IBillingInitializer {
public:
    static constexpr std::string_view TypeName = "BillingService";
    static constexpr const char* Tag = "SondelBillingService";

    using Inject = core::Deps<IDebugAdapter>;
    explicit BillingService(std::shared_ptr<IDebugAdapter> debugAdapter);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IBillingProvider
    bool IsPurchaseInProgress() const override { return false; }
    bool IsOperationInProgress() const override { return false; }
    core::Event<const PurchaseData&, bool>& OnPurchaseComplete() override { return onPurchaseComplete_; }
    core::Event<>& OnCatalogRefresh() override { return onCatalogRefresh_; }
    core::Event<const PurchaseData&>& OnPurchaseFailure() override { return onPurchaseFailure_; }

    bool DidPurchasedItem(const std::string& virtualProductName) override;
    bool DidPurchasedItem(const std::shared_ptr<IBillingProduct>& product) override;
    void BuyProduct(const std::shared_ptr<IBillingProduct>& product,
                    const std::optional<PurchaseProperties>& purchaseProperties,
                    bool consumeInstantly) override;
    void BuyProduct(const std::string& productId, const std::optional<PurchaseProperties>& purchaseProperties,
                    bool consumeInstantly) override;
    void RestorePurchases(std::function<void(bool)> onCompleted) override;
    core::Task<void> RefreshCatalog() override;
    void ProcessInitPurchase() override;

    std::shared_ptr<IBillingProduct> GetProduct(const std::string& productId) override;
    ProductList GetProductsByProperty(const std::string& property, const std::string& value) override;
    ProductList GetAllProducts() override { return IsReady() ? products_ : ProductList{}; }
    std::optional<std::string> GetLocalizedProductPriceString(const std::string& productId) override;
    std::optional<std::string> GetLocalizedCurrencyCode(const std::string& productId) override;
    float GetLocalizedProductPrice(const std::string& productId) override;
    bool TryGetLocalizedCurrencySymbol(const std::string& productId, std::string& isoCurrencySymbol) override;
    bool HasActiveSubscription() override { return false; }

    bool DirectIapSupported() const override { return false; }
    bool DirectIapAllowed() const override { return false; }
    std::string DirectIapStorefrontCountryCode() const override { return {}; }
    bool HasFastSpringBilling() const override { return false; }
    core::Task<void> RefreshFastSpring() override { return core::Tasks::CompletedTask(); }
    ProductList GetFastSpringProducts() override { return {}; }
    void BuyProductWithFastSpring(const std::shared_ptr<IBillingProduct>&,
                                  const std::optional<PurchaseProperties>&, bool) override {}
    void OpenDirectCheckoutUrl(const std::string&) override {}
    bool HasStashBilling() const override { return false; }
    core::Task<void> RefreshStash() override { return core::Tasks::CompletedTask(); }
    ProductList GetStashProducts() override { return {}; }
    void BuyProductWithStash(const std::shared_ptr<IBillingProduct>&,
                             const std::optional<PurchaseProperties>&, bool) override {}
    void OpenStashCheckoutUrl(const std::string&) override {}

private:
    core::Task<void> InitializeBillingAsync();

    core::Event<const PurchaseData&, bool> onPurchaseComplete_;
    core::Event<> onCatalogRefresh_;
    core::Event<const PurchaseData&> onPurchaseFailure_;
    ProductList products_;
    std::vector<PurchaseData> initialPurchases_;
};

} // namespace framework::billing
