#pragma once
// The framework's billing service, an add-on loading step: the store catalog of the parent firm's
// backend sold through the store SDK's billing (the platform store here), the consumable wallet,
// purchases, restores and the premium and VIP flags, and the web shop as a direct-purchase provider.
// No offline support; the start-up runs again when the connection returns.
//
// Purchases are reported through OnPurchaseComplete and OnPurchaseFailure. A purchase that completes
// outside a purchase call (found at start, or a pending payment that went through) is reported with
// isFromInit true: at the end of the start-up, or at once when it comes later. Paid purchases not yet
// reported are kept in PurchaseDeliveryJournal, so that one cut off by the app's end is reported at
// the next start.
#include <memory>
#include <string_view>
#include <vector>

#include "billing/BillingExceptionHandler.h"
#include "billing/IBillingAdapter.h"
#include "billing/IBillingProvider.h"
#include "billing/IWallet.h"
#include "billing/KorvelSubscriptionInfo.h"
#include "billing/webshop/IStashAdapter.h"
#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/config/StashSettings.h"
#include "framework/core/BaseService.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework::billing {

class BillingService final : public BaseService, public IBillingProvider, public IBillingInitializer {
public:
    static constexpr std::string_view TypeName = "BillingService";
    static constexpr const char* Tag = "SondelBillingService";

    using Inject = core::Deps<ISessionProvider, IBillingExceptionHandler, core::Optional<KorvelFrameworkConfigs>,
                              core::Optional<KorvelFrameworkSettings>, IDebugAdapter>;
    BillingService(std::shared_ptr<ISessionProvider> sessionService,
                   std::shared_ptr<IBillingExceptionHandler> billingExceptionHandler,
                   std::shared_ptr<KorvelFrameworkConfigs> korvelFrameworkConfigs,
                   std::shared_ptr<KorvelFrameworkSettings> frameworkSettings,
                   std::shared_ptr<IDebugAdapter> debugAdapter);
    ~BillingService() override;

    // Makes the store billing adapter at each initialization (tests give their own).
    using AdapterMaker = std::function<std::shared_ptr<IBillingAdapter>(std::shared_ptr<ISessionAdapter>)>;
    void SetAdapterMaker(AdapterMaker maker) { adapterMaker_ = std::move(maker); }
    // Makes the web-shop adapter (tests give their own).
    using StashAdapterMaker = std::function<std::shared_ptr<IStashAdapter>(const StashSettings&, const std::string&)>;
    void SetStashAdapterMaker(StashAdapterMaker maker) { stashAdapterMaker_ = std::move(maker); }

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IBillingProvider
    bool IsPurchaseInProgress() const override { return isPurchaseInProgress_; }
    bool IsOperationInProgress() const override { return billing_ && billing_->OperationInProgress(); }
    core::Event<const PurchaseData&, bool>& OnPurchaseComplete() override { return onPurchaseComplete_; }
    core::Event<>& OnCatalogRefresh() override { return onCatalogRefresh_; }
    core::Event<const PurchaseData&>& OnPurchaseFailure() override { return onPurchaseFailure_; }
    std::shared_ptr<IWallet> Wallet() const override { return wallet_; }

    bool DidPurchasedItem(const std::string& virtualProductName) override;
    bool DidPurchasedItem(const std::shared_ptr<IBillingProduct>& product) override;
    void BuyProduct(const std::shared_ptr<IBillingProduct>& product,
                    const std::optional<PurchaseProperties>& purchaseProperties, bool consumeInstantly) override;
    void BuyProduct(const std::string& productId, const std::optional<PurchaseProperties>& purchaseProperties,
                    bool consumeInstantly) override;
    void RestorePurchases(std::function<void(bool)> onCompleted) override;
    core::Task<void> RefreshCatalog() override;
    void ProcessInitPurchase() override;

    std::shared_ptr<IBillingProduct> GetProduct(const std::string& productId) override;
    ProductList GetProductsByProperty(const std::string& property, const std::string& value) override;
    ProductList GetAllProducts() override { return IsReady() ? iapProducts_ : ProductList{}; }
    std::optional<std::vector<PurchaseHistory>> GetPurchaseHistory(bool includeUsedConsumables) override;
    std::optional<std::string> GetLocalizedProductPriceString(const std::string& productId) override;
    std::optional<std::string> GetLocalizedCurrencyCode(const std::string& productId) override;
    float GetLocalizedProductPrice(const std::string& productId) override;
    bool TryGetLocalizedCurrencySymbol(const std::string& productId, std::string& isoCurrencySymbol) override;
    std::optional<KorvelSubscriptionInfo> GetSubscriptionInfo(const std::string& productId) override;
    bool HasActiveSubscription() override;

    bool DirectIapSupported() const override { return directIapSupported_; }
    bool DirectIapAllowed() const override { return directIapAllowed_; }
    std::string DirectIapStorefrontCountryCode() const override { return directIapStorefrontCountryCode_.value_or(""); }
    DirectIapProviderType ConfiguredProvider() const { return configuredProvider_; }
    bool HasFastSpringBilling() const override { return false; }
    core::Task<void> RefreshFastSpring() override { return core::Tasks::CompletedTask(); }
    ProductList GetFastSpringProducts() override { return {}; }
    void BuyProductWithFastSpring(const std::shared_ptr<IBillingProduct>& product,
                                  const std::optional<PurchaseProperties>& purchaseProperties,
                                  bool consumeInstantly) override;
    void OpenDirectCheckoutUrl(const std::string& url) override;
    bool HasStashBilling() const override;
    core::Task<void> RefreshStash() override;
    ProductList GetStashProducts() override;
    void BuyProductWithStash(const std::shared_ptr<IBillingProduct>& product,
                             const std::optional<PurchaseProperties>& purchaseProperties,
                             bool consumeInstantly) override;
    void OpenStashCheckoutUrl(const std::string& checkoutUrl) override;

    // Seconds between the retries of a web-shop credit that failed after a verified payment.
    static constexpr double StashCreditRetrySeconds = 5.0;
    static constexpr int StashCreditAttempts = 5;

private:
    // ---- start-up and catalog (BillingService.cpp)
    core::Task<void> InitializeBillingAsync();
    void InitBilling();
    core::Task<void> OnBillingInitialized();
    void RebuildProductLists();
    void AddInitialPurchase(PurchaseData data);
    void RecoverUndeliveredPurchases();
    std::shared_ptr<Sondel::BillingTypes::Product> StoreProductOf(const std::string& productId);

    // ---- purchases (BillingPurchases.cpp)
    void TryBuyProduct(const std::string& productId, const std::shared_ptr<Sondel::BillingTypes::Product>& product,
                       const std::optional<PurchaseProperties>& purchaseProperties, bool consumeInstantly);
    core::Task<void> OnStorePurchaseSucceeded(Sondel::BillingTypes::PurchaseInfo info, bool consumeInstantly);
    void OnStorePurchaseFailed(Sondel::BillingTypes::ErrorCode code, const Sondel::BillingTypes::PurchaseInfo& info);
    PurchaseData HandlePurchase(const Sondel::BillingTypes::PurchaseInfo& info,
                                const std::shared_ptr<Sondel::BillingTypes::Product>& product);
    PurchaseData HandleFailedPurchase(const Sondel::BillingTypes::PurchaseInfo& info,
                                      const std::shared_ptr<Sondel::BillingTypes::Product>& product);
    void ReportRestoredPurchase(const Sondel::BillingTypes::PurchaseDetails& details,
                                const std::shared_ptr<Sondel::BillingTypes::Product>& storeProduct);
    void ReportRestoredSubscription(const std::shared_ptr<Sondel::BillingTypes::Product>& storeProduct);
    void Report(const PurchaseData& data, bool isFromInit);
    void SetPremiumFor(const IBillingProduct& product);

    // ---- web shop (BillingDirectIap.cpp)
    core::Task<void> InitializeDirectIapAsync();
    core::Task<void> InitializeStashAsync();
    core::Task<void> StartStashAdapter();
    void RebuildStashCatalog();
    void DisposeStashAdapter();
    core::Task<void> OnStashPurchaseSucceeded(StashPurchaseResult result, std::shared_ptr<IBillingProduct> product,
                                              bool consumeInstantly);
    void OnStashPurchaseFailed(const StashPurchaseError& error, const std::shared_ptr<IBillingProduct>& product);
    core::Task<bool> CreditStashPurchase(std::shared_ptr<IBillingProduct> product);
    void RaiseStashRefusal(const std::shared_ptr<IBillingProduct>& product);

    // Ends with this run (a framework restart disposes the service and starts it again) or with the
    // service's lifetime: its tasks stop at their next step.
    core::CancellationToken RunToken() const { return run_.Token(); }
    void StartNewRun();

    std::shared_ptr<IBillingAdapter> billing_;
    std::optional<core::TaskCompletionSource<void>> initTcs_;
    bool isPurchaseInProgress_ = false;
    core::Event<const PurchaseData&, bool> onPurchaseComplete_;
    core::Event<> onCatalogRefresh_;
    core::Event<const PurchaseData&> onPurchaseFailure_;
    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<ISessionProvider> sessionService_;
    std::shared_ptr<IBillingExceptionHandler> billingExceptionHandler_;
    std::shared_ptr<KorvelFrameworkConfigs> korvelFrameworkConfigs_;
    std::shared_ptr<KorvelFrameworkSettings> frameworkSettings_;
    ProductList iapProducts_;
    std::optional<ProductList> stashProducts_;
    std::optional<std::vector<PurchaseData>> initialPurchases_;
    std::optional<std::vector<KorvelSubscriptionInfo>> subscriptionInfos_;
    bool directIapSupported_ = false;
    bool directIapAllowed_ = false;
    std::optional<std::string> directIapStorefrontCountryCode_;
    std::shared_ptr<IStashAdapter> stashAdapter_;
    std::optional<StashSettings> stashSettings_;
    std::string stashApiKey_;
    DirectIapProviderType configuredProvider_ = DirectIapProviderType::None;

    AdapterMaker adapterMaker_;
    StashAdapterMaker stashAdapterMaker_;
    core::CancellationTokenSource run_;
    // The start-up has replayed its purchases: later ones are reported at once.
    bool initPurchasesReplayed_ = false;
};

} // namespace framework::billing
