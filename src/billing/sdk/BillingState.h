#pragma once
// Inside the SDK's billing: the state its tasks share (they may outlive the Billing object, and then
// stop at their next step), and the purchase flow, restore and background delivery that Billing.cpp
// starts. Not for callers of the SDK.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "billing/sdk/Billing.h"
#include "billing/sdk/CatalogService.h"
#include "core/events/Subscription.h"

namespace Sondel {

struct Billing::State {
    std::shared_ptr<Session> session;
    std::shared_ptr<CatalogService> catalog;
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<IStoreProvider> store;
    std::shared_ptr<SondelService::Life> life;
    bool operationInProgress = false;
    bool initialized = false;
    bool restorePending = false;
    PurchaseSuccessCallback onPendingPurchaseSuccess;
    core::Subscription storeUpdates; // the store's purchase updates, from the first Initialize to Dispose
    // Store purchases being validated outside a purchase call, by purchase token.
    std::set<std::string> delivering;

    bool Gone() const { return life->disposed; }
    std::string AccountId() const { return session->GetAccountId().value_or(""); }
    std::shared_ptr<Product> FindProduct(const std::string& storeProductName) const;
};

namespace billingflow {

// What a purchase task ended with; `finish` is the store purchase to finish once the caller knows.
struct PurchaseOutcome {
    BillingTypes::ErrorCode code = BillingTypes::ErrorCode::None;
    BillingTypes::PurchaseInfo info;
    std::optional<StoreTransaction> finish;
    bool consume = false;
};

struct RestoreOutcome {
    BillingTypes::ErrorCode code = BillingTypes::ErrorCode::None;
    std::string message;
};

core::Task<PurchaseOutcome> RunPurchase(std::shared_ptr<Billing::State> state,
                                        std::shared_ptr<BillingTypes::Product> product, BillingTypes::PurchaseMeta meta);
core::Task<RestoreOutcome> RunRestore(std::shared_ptr<Billing::State> state);
// Validates a paid store purchase the app has not finished and hands it to the pending-purchase
// callback; keeps trying in the background while the backend cannot be reached.
core::Task<void> DeliverOutsideCall(std::shared_ptr<Billing::State> state, StoreTransaction transaction,
                                    int attemptsBeforeBackground);
// Tells the store a purchase is finished (logged when the store refuses).
core::Task<void> FinishAtStore(std::shared_ptr<Billing::State> state, StoreTransaction transaction, bool consume);

BillingTypes::PurchaseInfo InfoOf(const BillingTransaction& transaction);

} // namespace billingflow
} // namespace Sondel
