#pragma once
// The parent SDK's store billing on a logged-in session: the backend catalog priced by the platform
// store, the store's purchase flow with backend validation of every receipt, restores, and the backend
// wallet of what the player owns.
//
// Callback contract of every operation: refusals found before the work starts are delivered after the
// call has returned; otherwise the work runs as a task and exactly one callback runs when it ends,
// except for a cancelled task (disposal), which calls none. A failure by exception reaches onError as
// ErrorOther with its message. Callbacks run on the loop's thread inside a guard that logs what they
// throw. One operation runs at a time (OperationInProgress).
//
// Purchases that complete outside a purchase call reach the pending-purchase callback given to
// Initialize: a pending payment that went through, a purchase whose validation ran out of attempts
// and later succeeded in the background, and a paid purchase the app never finished (found at start).
// The store is told a purchase is finished only after its callback has run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"
#include "billing/sdk/IStoreProvider.h"
#include "billing/sdk/WalletService.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class Billing : public SondelService, public BillingTypes {
public:
    static constexpr const char* Tag = "Billing";
    static constexpr int PurchaseValidationAttempts = 3;
    static constexpr int RestoreValidationAttempts = 5;

    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;
    using PurchaseSuccessCallback = std::function<void(const PurchaseInfo&)>;
    using PurchaseErrorCallback = std::function<void(ErrorCode, const PurchaseInfo&)>;
    using ConsumeSuccessCallback = std::function<void(const std::map<std::string, std::uint32_t>&)>;

    // ArgumentNullException for no session; Stash is refused ("provider"); a provider without a store
    // here is InvalidOperationException. `store` replaces the platform's store provider (tests).
    Billing(std::shared_ptr<Session> session, Provider provider, bool migrateOldWallet,
            std::shared_ptr<IStoreProvider> store = nullptr);
    ~Billing() override;

    bool OperationInProgress() const;
    bool IsInitialized() const;
    bool IsEnabled() const;
    bool PurchasesRestoredAutomatically() const;
    const std::vector<std::shared_ptr<Product>>& GetProducts() const;
    std::vector<Campaign> GetCampaigns() const;
    const std::vector<Subscription>& GetSubscriptions() const;
    const std::vector<Consumable>& GetConsumables() const;
    const std::vector<Consumable>& GetUsedConsumables() const;
    const std::vector<NonConsumable>& GetNonConsumables() const;
    // No store-specific controls exist on this platform.
    template <typename T> T* GetStoreSpecific() const { return nullptr; }

    void Initialize(SuccessCallback onSuccess, ErrorCallback onError, PurchaseSuccessCallback onPendingPurchaseSuccess);
    void Purchase(const std::shared_ptr<Product>& product, PurchaseMeta meta, PurchaseSuccessCallback onSuccess,
                  PurchaseErrorCallback onError);
    void Purchase(const std::shared_ptr<Product>& product, std::map<std::string, std::string> properties,
                  PurchaseSuccessCallback onSuccess, PurchaseErrorCallback onError);
    void Purchase(const std::shared_ptr<Product>& product, PurchaseSuccessCallback onSuccess,
                  PurchaseErrorCallback onError);
    void RestorePurchases(SuccessCallback onSuccess, ErrorCallback onError);
    void Consume(std::string item, std::uint32_t count, ConsumeSuccessCallback onSuccess, ErrorCallback onError);
    void Consume(const Consumable& consumable, ConsumeSuccessCallback onSuccess, ErrorCallback onError);
    void RefreshPurchases(SuccessCallback onSuccess, ErrorCallback onError);
    void RefreshPurchases(bool includeConsumed, SuccessCallback onSuccess, ErrorCallback onError);
    void RefreshCatalog(SuccessCallback onSuccess, ErrorCallback onError);
    void RefreshCatalog(bool includeUpcomingCampaigns, SuccessCallback onSuccess, ErrorCallback onError);

    void Dispose() override;

    struct State;

private:
    // Refusals of restore, consume and the refreshes; true when the call was refused.
    bool RefusedBeforeWork(const ErrorCallback& onError);

    std::shared_ptr<State> state_;
};

} // namespace Sondel
