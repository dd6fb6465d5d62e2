/*
 * Gives the economy tests a shop without a store behind it. A product is just an id and a map of
 * items with fixed prices, while the provider holds a ready flag and three events as public
 * members. Buying does nothing by itself, so a test sets the flag, builds a product and raises the
 * wanted event on the provider, and the listeners that registered through the accessors receive
 * it.
 */
#pragma once
// A store product made of items, and a billing service that is ready when told and raises the
// purchase events a test asks for; everything else answers none.
#include <memory>
#include <string>

#include "billing/IBillingProvider.h"

namespace economytest {

// Only the items and the id vary between products. Times set on it are dropped, and it is always a
// consumable.
class ItemsProduct : public framework::billing::IBillingProduct {
public:
    // Both arguments are taken by value and moved in, so the product owns its items and the
    // caller's map can go away. A test with several products should name them, since the default
    // id is the same for all.
    explicit ItemsProduct(framework::billing::ProductItems items, std::string id = "bundle")
        : items_(std::move(items)), id_(std::move(id)) {}
    Time StartTime() const override { return {}; }
    void SetStartTime(Time) override {}
    Time EndTime() const override { return {}; }
    void SetEndTime(Time) override {}
    framework::billing::KorvelProductType GetProductType() const override {
        return framework::billing::KorvelProductType::Consumable;
    }
    std::string GetId() const override { return id_; }
    // The id doubles as the name, so a test that looks for either finds the same text.
    std::string GetName() const override { return id_; }
    float GetPrice() const override { return 0.99f; }
    std::string GetPriceString() const override { return "0.99"; }
    float GetReferencePrice() const override { return 0.99f; }
    std::string GetLocalizedProductPriceString() const override { return "$0.99"; }
    // Points into the product, so the map is valid only as long as the product lives. It is never
    // null, even for a product without items; the properties below are null instead.
    const framework::billing::ProductItems* GetItems() const override { return &items_; }
    const framework::billing::ProductProperties* GetProperties() const override { return nullptr; }
    // Follows from the items: the key's presence decides, not the amount stored under it, so an
    // entry with amount 0 still counts.
    bool IsRemovesAds() const override { return items_.count("RemovesAds") > 0; }

private:
    framework::billing::ProductItems items_;
    std::string id_;
};

class FakeBilling : public framework::billing::IBillingProvider {
public:
    using ProductPtr = std::shared_ptr<framework::billing::IBillingProduct>;
    using Properties = std::optional<framework::billing::PurchaseProperties>;

    // Starts false, so code that waits for the shop sees it closed until a test opens it. Changing
    // the flag raises no event; a test that wants listeners to notice has to raise one itself.
    bool ready = false;

    bool IsPurchaseInProgress() const override { return false; }
    bool IsOperationInProgress() const override { return false; }
    // Hands out the public member below, so raising `complete` in a test reaches whoever
    // subscribed here. The refresh and failure events work the same way.
    core::Event<const framework::billing::PurchaseData&, bool>& OnPurchaseComplete() override { return complete; }
    core::Event<>& OnCatalogRefresh() override { return refresh; }
    core::Event<const framework::billing::PurchaseData&>& OnPurchaseFailure() override { return failure; }
    bool IsReady() const override { return ready; }
    bool DidPurchasedItem(const std::string&) override { return false; }
    bool DidPurchasedItem(const ProductPtr&) override { return false; }
    // No event follows a purchase request, neither success nor failure. The outcome is chosen by
    // the test, which raises it when it suits.
    void BuyProduct(const ProductPtr&, const Properties&, bool) override {}
    void BuyProduct(const std::string&, const Properties&, bool) override {}
    // The callback is dropped without being called, so code that waits for its answer would wait
    // for good.
    void RestorePurchases(std::function<void(bool)>) override {}
    // Finishes at once and does not raise `refresh`; the two are separate for a test.
    core::Task<void> RefreshCatalog() override { return core::Tasks::CompletedTask(); }
    void ProcessInitPurchase() override {}
    ProductPtr GetProduct(const std::string&) override { return nullptr; }
    framework::billing::ProductList GetProductsByProperty(const std::string&, const std::string&) override { return {}; }
    framework::billing::ProductList GetAllProducts() override { return {}; }
    std::optional<std::string> GetLocalizedProductPriceString(const std::string&) override { return {}; }
    std::optional<std::string> GetLocalizedCurrencyCode(const std::string&) override { return {}; }
    float GetLocalizedProductPrice(const std::string&) override { return 0; }
    // Leaves the output string as it was, so only the false result tells that there is no symbol.
    bool TryGetLocalizedCurrencySymbol(const std::string&, std::string&) override { return false; }
    bool HasActiveSubscription() override { return false; }
    bool DirectIapSupported() const override { return false; }
    bool DirectIapAllowed() const override { return false; }
    std::string DirectIapStorefrontCountryCode() const override { return {}; }
    bool HasFastSpringBilling() const override { return false; }
    core::Task<void> RefreshFastSpring() override { return core::Tasks::CompletedTask(); }
    framework::billing::ProductList GetFastSpringProducts() override { return {}; }
    void BuyProductWithFastSpring(const ProductPtr&, const Properties&, bool) override {}
    void OpenDirectCheckoutUrl(const std::string&) override {}
    bool HasStashBilling() const override { return false; }
    core::Task<void> RefreshStash() override { return core::Tasks::CompletedTask(); }
    framework::billing::ProductList GetStashProducts() override { return {}; }
    void BuyProductWithStash(const ProductPtr&, const Properties&, bool) override {}
    void OpenStashCheckoutUrl(const std::string&) override {}
    std::shared_ptr<framework::billing::IWallet> Wallet() const override { return nullptr; }
    // Answers with no history at all, which a caller can tell apart from a history that is empty.
    std::optional<std::vector<framework::billing::PurchaseHistory>> GetPurchaseHistory(bool) override {
        return std::nullopt;
    }
    std::optional<framework::billing::KorvelSubscriptionInfo> GetSubscriptionInfo(const std::string&) override {
        return std::nullopt;
    }

    // Raised directly by tests. The purchase data is passed by reference, so a test has to keep it
    // alive while the event is being raised.
    core::Event<const framework::billing::PurchaseData&, bool> complete;
    core::Event<> refresh;
    core::Event<const framework::billing::PurchaseData&> failure;
};

} // namespace economytest
