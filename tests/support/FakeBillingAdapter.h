/*
 * Stands in for a store with plain data and parked callbacks, so a test decides both what the
 * store holds and when it replies. The getters return the public vectors as they are, so whatever
 * the test puts there is what billing code reads next. A consumption is queued and reaches its
 * caller only when AnswerAll runs, while a catalog refresh succeeds inside the call itself.
 * Initialization, purchase refreshes and one purchase overload go to functions set by the test and
 * give no answer while those are unset.
 */
#pragma once
// A store billing adapter whose answers the test gives when it wants: consumptions wait in `pending`,
// refreshes and the start-up answer through the functions the test sets.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "billing/IBillingAdapter.h"

namespace testsupport {

using B = Sondel::Billing;
using Sondel::BillingTypes;
using framework::billing::IBillingAdapter;

struct FakeAdapter final : IBillingAdapter {
    std::function<void(B::SuccessCallback, B::ErrorCallback, B::PurchaseSuccessCallback)> onInitialize;
    std::function<void(const std::shared_ptr<B::Product>&, B::PurchaseSuccessCallback, B::PurchaseErrorCallback)> onPurchase;
    std::vector<B::Consumable> consumables, used;
    std::vector<B::Subscription> subscriptions;
    std::vector<B::NonConsumable> kept;
    std::vector<std::shared_ptr<B::Product>> products;
    std::vector<std::function<void()>> pending; // answers not given yet
    std::vector<std::string> consumeCalls;
    std::function<void(B::SuccessCallback, B::ErrorCallback)> onRefresh;

    std::shared_ptr<Sondel::Billing> GetAdapter() const override { return nullptr; }
    void Initialize(B::SuccessCallback ok, B::ErrorCallback e, B::PurchaseSuccessCallback p) override {
        if (onInitialize) onInitialize(ok, e, p);
    }
    bool IsInitialized() const override { return true; }
    bool IsEnabled() const override { return true; }
    bool PurchasesRestoredAutomatically() const override { return true; }
    const std::vector<std::shared_ptr<B::Product>>& GetProducts() const override { return products; }
    std::vector<B::Campaign> GetCampaigns() const override { return {}; }
    void Purchase(const std::shared_ptr<B::Product>&, B::PurchaseMeta, B::PurchaseSuccessCallback,
                  B::PurchaseErrorCallback) override {}
    // The one purchase overload that reaches onPurchase; the string map is dropped, and the other
    // two overloads ignore the call and both callbacks.
    void Purchase(const std::shared_ptr<B::Product>& p, std::map<std::string, std::string>, B::PurchaseSuccessCallback ok,
                  B::PurchaseErrorCallback e) override {
        if (onPurchase) onPurchase(p, ok, e);
    }
    void Purchase(const std::shared_ptr<B::Product>&, B::PurchaseSuccessCallback, B::PurchaseErrorCallback) override {}
    void RestorePurchases(B::SuccessCallback, B::ErrorCallback) override {}
    const std::vector<B::Subscription>& GetSubscriptions() const override { return subscriptions; }
    const std::vector<B::Consumable>& GetConsumables() const override { return consumables; }
    const std::vector<B::Consumable>& GetUsedConsumables() const override { return used; }
    const std::vector<B::NonConsumable>& GetNonConsumables() const override { return kept; }
    // The answer is worked out now and captured by value, so later changes to the consumable don't
    // alter it. Amounts are summed by item name: entries of 5 with 2 used and 3 with none used
    // answer 6. The consumables and used lists stay as they were.
    void Consume(const B::Consumable& c, B::ConsumeSuccessCallback ok, B::ErrorCallback) override {
        consumeCalls.push_back(c.VirtualProductName);
        std::map<std::string, std::uint32_t> items;
        for (const auto& i : c.Items)
            items[i.Name] += i.Amount - i.Used;
        pending.push_back([ok, items] { ok(items); });
    }
    // Consuming by item name fails, but the error waits in the queue too, and consumeCalls gets no
    // entry.
    void Consume(std::string, std::uint32_t, B::ConsumeSuccessCallback, B::ErrorCallback e) override {
        pending.push_back([e] { e(BillingTypes::ErrorCode::ErrorInsufficientItems, "none left"); });
    }
    void SetHeadlessMode(bool) override {}
    void SetSimulatedRecoveryMode(bool) override {}
    void CompletePromotedPurchase(const std::string&, bool) override {}
    void RefreshPurchases(B::SuccessCallback ok, B::ErrorCallback e) override { RefreshPurchases(false, ok, e); }
    void RefreshPurchases(bool, B::SuccessCallback ok, B::ErrorCallback e) override {
        if (onRefresh) onRefresh(ok, e);
    }
    void RefreshCatalog(B::SuccessCallback ok, B::ErrorCallback) override { ok(); }
    void RefreshCatalog(bool, B::SuccessCallback ok, B::ErrorCallback) override { ok(); }
    void Dispose() override {}
    bool OperationInProgress() const override { return false; }

    // The queue is moved out first because an answer may consume again; that new answer lands in
    // the emptied list and waits for the next AnswerAll instead of growing the vector being
    // walked.
    void AnswerAll() {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& a : answers)
            a();
    }
};


} // namespace testsupport
