/*
 * Puts an abstract interface in front of the store SDK's billing object, so that callers such as
 * the wallet depend on virtual calls rather than on the SDK class. The concrete adapter shares
 * ownership of that object and passes arguments and callbacks straight through, apart from three
 * calls whose bodies are empty. It caches nothing: flags, product lists and owned items are read
 * from the SDK object at each call. The factory holds the session adapter from which it makes an
 * adapter, and hands that adapter out as the interface.
 */
#pragma once
// The billing service's thin view of one store SDK billing object; every call forwards to the
// operation of the same name (Sondel::Billing).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "billing/sdk/Billing.h"

namespace framework {
// A forward declaration is enough here, because the factory only stores a shared pointer to this
// type.
class ISessionAdapter;
}

namespace framework::billing {

// The list getters that return a const reference expose the SDK object's own containers. A caller
// that needs a list beyond the next refresh should copy it.
class IBillingAdapter {
public:
    using B = Sondel::Billing;
    virtual ~IBillingAdapter() = default;

    // Shares ownership of the SDK object itself. Calls made through this pointer bypass the
    // adapter, including its three empty overrides.
    virtual std::shared_ptr<Sondel::Billing> GetAdapter() const = 0;
    // The third callback has the same type as the success callback of Purchase, so a purchase
    // reported through initialization arrives in the same shape as one started by the player.
    virtual void Initialize(B::SuccessCallback onSuccess, B::ErrorCallback onError,
                            B::PurchaseSuccessCallback onPendingPurchaseSuccess) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool PurchasesRestoredAutomatically() const = 0;
    virtual const std::vector<std::shared_ptr<B::Product>>& GetProducts() const = 0;
    // Returned by value, unlike the lists around it, so the caller owns this vector.
    virtual std::vector<B::Campaign> GetCampaigns() const = 0;
    // The three Purchase forms differ in what travels with the order: a meta object, a plain
    // property map, or nothing. Their failures use PurchaseErrorCallback, not the ErrorCallback of
    // the other operations.
    virtual void Purchase(const std::shared_ptr<B::Product>& product, B::PurchaseMeta meta,
                          B::PurchaseSuccessCallback onSuccess, B::PurchaseErrorCallback onError) = 0;
    virtual void Purchase(const std::shared_ptr<B::Product>& product, std::map<std::string, std::string> properties,
                          B::PurchaseSuccessCallback onSuccess, B::PurchaseErrorCallback onError) = 0;
    virtual void Purchase(const std::shared_ptr<B::Product>& product, B::PurchaseSuccessCallback onSuccess,
                          B::PurchaseErrorCallback onError) = 0;
    virtual void RestorePurchases(B::SuccessCallback onSuccess, B::ErrorCallback onError) = 0;
    virtual const std::vector<B::Subscription>& GetSubscriptions() const = 0;
    virtual const std::vector<B::Consumable>& GetConsumables() const = 0;
    virtual const std::vector<B::Consumable>& GetUsedConsumables() const = 0;
    virtual const std::vector<B::NonConsumable>& GetNonConsumables() const = 0;
    virtual void Consume(const B::Consumable& consumable, B::ConsumeSuccessCallback onSuccess,
                         B::ErrorCallback onError) = 0;
    // Works by item name and amount instead of by one chosen consumable. Both forms report the
    // affected items through the same success callback type.
    virtual void Consume(std::string item, std::uint32_t count, B::ConsumeSuccessCallback onSuccess,
                         B::ErrorCallback onError) = 0;
    // The store's simulator and testing controls; this platform's store has none, so these do nothing.
    virtual void SetHeadlessMode(bool simulateSuccess) = 0;
    virtual void SetSimulatedRecoveryMode(bool enable) = 0;
    virtual void CompletePromotedPurchase(const std::string& promotedPurchaseId, bool shouldContinue) = 0;
    virtual void RefreshPurchases(B::SuccessCallback onSuccess, B::ErrorCallback onError) = 0;
    // The wallet uses this form with true, and its consumed totals then read GetUsedConsumables.
    virtual void RefreshPurchases(bool includeConsumed, B::SuccessCallback onSuccess, B::ErrorCallback onError) = 0;
    virtual void RefreshCatalog(B::SuccessCallback onSuccess, B::ErrorCallback onError) = 0;
    virtual void RefreshCatalog(bool includeUpcomingCampaigns, B::SuccessCallback onSuccess,
                                B::ErrorCallback onError) = 0;
    virtual void Dispose() = 0;
    virtual bool OperationInProgress() const = 0;
};

// Needs a non-null billing object: the forwarding methods dereference it without a check.
class BillingAdapter final : public IBillingAdapter {
public:
    explicit BillingAdapter(std::shared_ptr<Sondel::Billing> billing) : billing_(std::move(billing)) {}

    std::shared_ptr<Sondel::Billing> GetAdapter() const override { return billing_; }
    // Callbacks are taken by value and moved on, so no copy stays in the adapter after the call
    // returns. The wallet depends on this, because its waits also end when the last copy of a
    // callback is destroyed. Keeping one here would hold such a wait open.
    void Initialize(B::SuccessCallback s, B::ErrorCallback e, B::PurchaseSuccessCallback p) override {
        billing_->Initialize(std::move(s), std::move(e), std::move(p));
    }
    bool IsInitialized() const override { return billing_->IsInitialized(); }
    bool IsEnabled() const override { return billing_->IsEnabled(); }
    bool PurchasesRestoredAutomatically() const override { return billing_->PurchasesRestoredAutomatically(); }
    const std::vector<std::shared_ptr<B::Product>>& GetProducts() const override { return billing_->GetProducts(); }
    std::vector<B::Campaign> GetCampaigns() const override { return billing_->GetCampaigns(); }
    void Purchase(const std::shared_ptr<B::Product>& p, B::PurchaseMeta m, B::PurchaseSuccessCallback s,
                  B::PurchaseErrorCallback e) override {
        billing_->Purchase(p, std::move(m), std::move(s), std::move(e));
    }
    void Purchase(const std::shared_ptr<B::Product>& p, std::map<std::string, std::string> props,
                  B::PurchaseSuccessCallback s, B::PurchaseErrorCallback e) override {
        billing_->Purchase(p, std::move(props), std::move(s), std::move(e));
    }
    void Purchase(const std::shared_ptr<B::Product>& p, B::PurchaseSuccessCallback s,
                  B::PurchaseErrorCallback e) override {
        billing_->Purchase(p, std::move(s), std::move(e));
    }
    void RestorePurchases(B::SuccessCallback s, B::ErrorCallback e) override {
        billing_->RestorePurchases(std::move(s), std::move(e));
    }
    const std::vector<B::Subscription>& GetSubscriptions() const override { return billing_->GetSubscriptions(); }
    const std::vector<B::Consumable>& GetConsumables() const override { return billing_->GetConsumables(); }
    const std::vector<B::Consumable>& GetUsedConsumables() const override { return billing_->GetUsedConsumables(); }
    const std::vector<B::NonConsumable>& GetNonConsumables() const override { return billing_->GetNonConsumables(); }
    void Consume(const B::Consumable& c, B::ConsumeSuccessCallback s, B::ErrorCallback e) override {
        billing_->Consume(c, std::move(s), std::move(e));
    }
    void Consume(std::string item, std::uint32_t count, B::ConsumeSuccessCallback s, B::ErrorCallback e) override {
        billing_->Consume(std::move(item), count, std::move(s), std::move(e));
    }
    // These overrides must exist although they are empty, since the class would otherwise stay
    // abstract. The parameters are unnamed because nothing reads them.
    void SetHeadlessMode(bool) override {}
    void SetSimulatedRecoveryMode(bool) override {}
    void CompletePromotedPurchase(const std::string&, bool) override {}
    void RefreshPurchases(B::SuccessCallback s, B::ErrorCallback e) override {
        billing_->RefreshPurchases(std::move(s), std::move(e));
    }
    void RefreshPurchases(bool includeConsumed, B::SuccessCallback s, B::ErrorCallback e) override {
        billing_->RefreshPurchases(includeConsumed, std::move(s), std::move(e));
    }
    void RefreshCatalog(B::SuccessCallback s, B::ErrorCallback e) override {
        billing_->RefreshCatalog(std::move(s), std::move(e));
    }
    void RefreshCatalog(bool upcoming, B::SuccessCallback s, B::ErrorCallback e) override {
        billing_->RefreshCatalog(upcoming, std::move(s), std::move(e));
    }
    // Only forwards: billing_ stays set, so the SDK object lives on until its last owner lets go.
    void Dispose() override { billing_->Dispose(); }
    bool OperationInProgress() const override { return billing_->OperationInProgress(); }

private:
    std::shared_ptr<Sondel::Billing> billing_;
};

// Makes a store billing for the Google Play store over the session adapter's SDK session.
class BillingAdapterFactory {
public:
    // Keeps the session adapter alive for as long as the factory exists, so Create can be called
    // at any time in between.
    explicit BillingAdapterFactory(std::shared_ptr<ISessionAdapter> sessionAdapter)
        : sessionAdapter_(std::move(sessionAdapter)) {}
    std::shared_ptr<IBillingAdapter> Create() const;

private:
    std::shared_ptr<ISessionAdapter> sessionAdapter_;
};

} // namespace framework::billing
