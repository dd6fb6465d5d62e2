/*
 * Declares the interface through which the game lists products, buys, restores and asks what the
 * player owns. A purchase can take one of three routes, the platform store or either direct
 * provider, and each takes a product, optional properties and a consume flag. The buying calls
 * return nothing, so callers subscribe to the completion and failure events before they start one.
 * Refreshes are tasks without a value: await them, then read the result through the matching
 * query.
 */
#pragma once
// The billing facade: store products, purchases and restores, and the direct-purchase providers.
// Queries answer none (empty, 0, false) while billing is not ready.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/IBillingProduct.h"
#include "billing/IWallet.h"
#include "billing/KorvelSubscriptionInfo.h"
#include "billing/PurchaseData.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"

namespace framework::billing {

using PurchaseProperties = std::map<std::string, std::string>;
using ProductList = std::vector<std::shared_ptr<IBillingProduct>>;

class IBillingProvider {
public:
    virtual ~IBillingProvider() = default;

    // A purchase or restore is running.
    virtual bool IsPurchaseInProgress() const = 0;
    // The store SDK reports an operation in progress.
    virtual bool IsOperationInProgress() const = 0;
    // (purchase, isFromInit): isFromInit is true for purchases replayed at billing start-up.
    virtual core::Event<const PurchaseData&, bool>& OnPurchaseComplete() = 0;
    // Carries no data, so a listener has to query the products again.
    virtual core::Event<>& OnCatalogRefresh() = 0;
    // Unlike completion, a failure has no start-up flag; the status inside the data tells what
    // kind of outcome it was.
    virtual core::Event<const PurchaseData&>& OnPurchaseFailure() = 0;
    // The consumable wallet; none before the first start-up.
    virtual std::shared_ptr<IWallet> Wallet() const = 0;
    // Check this before trusting an empty answer: an empty list or a false can mean "not ready" as
    // well as "nothing there".
    virtual bool IsReady() const = 0;

    virtual bool DidPurchasedItem(const std::string& virtualProductName) = 0;
    virtual bool DidPurchasedItem(const std::shared_ptr<IBillingProduct>& product) = 0;
    // The properties are optional, so "none given" stays distinct from an empty map.
    virtual void BuyProduct(const std::shared_ptr<IBillingProduct>& product,
                            const std::optional<PurchaseProperties>& purchaseProperties,
                            bool consumeInstantly) = 0;
    virtual void BuyProduct(const std::string& productId,
                            const std::optional<PurchaseProperties>& purchaseProperties,
                            bool consumeInstantly) = 0;
    // The callback is taken by value, so it can be kept until the restore ends, after this call
    // has returned.
    virtual void RestorePurchases(std::function<void(bool)> onCompleted) = 0;
    virtual core::Task<void> RefreshCatalog() = 0;
    virtual void ProcessInitPurchase() = 0;

    virtual std::shared_ptr<IBillingProduct> GetProduct(const std::string& productId) = 0;
    virtual ProductList GetProductsByProperty(const std::string& property, const std::string& value) = 0;
    virtual ProductList GetAllProducts() = 0;
    // Owned consumables, then owned non-consumables, then (when asked) used consumables.
    virtual std::optional<std::vector<PurchaseHistory>> GetPurchaseHistory(bool includeUsedConsumables) = 0;
    virtual std::optional<std::string> GetLocalizedProductPriceString(const std::string& productId) = 0;
    virtual std::optional<std::string> GetLocalizedCurrencyCode(const std::string& productId) = 0;
    // A 0 can stand for "no answer", so it must not be shown as a free product without checking
    // IsReady.
    virtual float GetLocalizedProductPrice(const std::string& productId) = 0;
    // Look at the returned bool first; the output string has a meaning only when it is true.
    virtual bool TryGetLocalizedCurrencySymbol(const std::string& productId,
                                               std::string& isoCurrencySymbol) = 0;
    // The result is a snapshot: its remaining time is worked out once, for one moment, and does
    // not count down. Ask again for a current value.
    virtual std::optional<KorvelSubscriptionInfo> GetSubscriptionInfo(const std::string& productId) = 0;
    virtual bool HasActiveSubscription() = 0;

    virtual bool DirectIapSupported() const = 0;
    virtual bool DirectIapAllowed() const = 0;
    virtual std::string DirectIapStorefrontCountryCode() const = 0;
    virtual bool HasFastSpringBilling() const = 0;
    // Yields no products itself; read them with GetFastSpringProducts once the task has ended.
    virtual core::Task<void> RefreshFastSpring() = 0;
    virtual ProductList GetFastSpringProducts() = 0;
    virtual void BuyProductWithFastSpring(const std::shared_ptr<IBillingProduct>& product,
                                          const std::optional<PurchaseProperties>& purchaseProperties,
                                          bool consumeInstantly) = 0;
    virtual void OpenDirectCheckoutUrl(const std::string& url) = 0;
    virtual bool HasStashBilling() const = 0;
    virtual core::Task<void> RefreshStash() = 0;
    virtual ProductList GetStashProducts() = 0;
    virtual void BuyProductWithStash(const std::shared_ptr<IBillingProduct>& product,
                                     const std::optional<PurchaseProperties>& purchaseProperties,
                                     bool consumeInstantly) = 0;
    virtual void OpenStashCheckoutUrl(const std::string& checkoutUrl) = 0;
};

} // namespace framework::billing
