// The billing service's direct-purchase providers: the web shop (and FastSpring, which this build
// never makes).
#include <fmt/format.h>

#include "billing/BillingService.h"
#include "billing/webshop/StashAdapter.h"
#include "billing/webshop/StashStandaloneProduct.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/text/AsciiCase.h"
#include "engine/app/Application.h"
#include "framework/data/KorvelFrameworkData.h"

namespace framework::billing {
namespace {

// Used for logging only. The final return covers a value that matches no enumerator, so the log
// line still gets a name.
const char* ProviderName(DirectIapProviderType type) {
    switch (type) {
    case DirectIapProviderType::None:
        return "None";
    case DirectIapProviderType::FastSpring:
        return "FastSpring";
    case DirectIapProviderType::Stash:
        return "Stash";
    }
    return "None";
}

} // namespace

// Reads the provider, its settings and the API key afresh on each call, then starts the adapter
// only for Stash. Both flags and the storefront are cleared first, so leaving early cannot keep
// answers from an earlier run.
core::Task<void> BillingService::InitializeDirectIapAsync() {
    directIapSupported_ = directIapAllowed_ = false;
    directIapStorefrontCountryCode_.reset();
    if (!korvelFrameworkConfigs_) {
        LogWarning("KorvelFrameworkConfigs not bound. Direct IAP disabled.");
        configuredProvider_ = DirectIapProviderType::None;
        stashSettings_.reset();
    } else {
        auto data = korvelFrameworkConfigs_->Data();
        // Bound configs may still hold no data; that counts as provider None with no settings.
        configuredProvider_ = data ? data->DirectIapProvider() : DirectIapProviderType::None;
        stashSettings_ = data ? std::optional(data->StashSettings()) : std::nullopt;
    }
    if (!frameworkSettings_) {
        LogWarning("KorvelFrameworkSettings not found. Direct IAP credentials unavailable.");
        stashApiKey_.clear();
    } else {
        stashApiKey_ = frameworkSettings_->StashApiKey().value_or("");
    }
    Log(std::string("Direct IAP configured provider: ") + ProviderName(configuredProvider_));
    switch (configuredProvider_) {
    case DirectIapProviderType::None:
        Log("Direct IAP disabled by configuration.");
        co_return;
    case DirectIapProviderType::FastSpring:
        directIapSupported_ = directIapAllowed_ = false;
        co_return;
    case DirectIapProviderType::Stash:
        break;
    }
    co_await InitializeStashAsync();
}

// Replaces any earlier adapter and starts a new one. A failed start is logged here and leaves
// direct purchase off; it is not thrown on to InitializeDirectIapAsync.
core::Task<void> BillingService::InitializeStashAsync() {
    if (!stashSettings_) {
        LogWarning("Stash settings not configured. Stash Direct IAP disabled.");
        co_return;
    }
    Log("Initializing Stash Direct IAP...");
    DisposeStashAdapter();
    // Taken before the wait, so it still stands for this run when the start returns.
    auto token = RunToken();
    auto starting = [this] { return StartStashAdapter(); };
    const auto started = co_await core::Tasks::Settle(starting);
    // A run that ended has disposed its adapter already.
    if (started || token.IsCancellationRequested()) co_return;
    // The start may have failed after the adapter was stored or the flags were copied, so all of
    // them are undone.
    LogError("Stash initialization error: " + started.ErrorText());
    DisposeStashAdapter();
    directIapSupported_ = directIapAllowed_ = false;
    directIapStorefrontCountryCode_.reset();
}

// Makes the adapter, waits for it, then copies its answers into the service. An exception leaves
// through the task and is handled in InitializeStashAsync.
core::Task<void> BillingService::StartStashAdapter() {
    auto token = RunToken();
    // A maker, when one is set, takes the place of the standard adapter. The settings are
    // dereferenced here, so they must be present; InitializeStashAsync checks that first.
    stashAdapter_ = stashAdapterMaker_
                        ? stashAdapterMaker_(*stashSettings_, stashApiKey_)
                        : std::make_shared<StashAdapter>(stashSettings_, stashApiKey_, DebugAdapter, sessionService_);
    // The local pointer keeps the adapter alive across the wait, since DisposeStashAdapter may
    // clear the member meanwhile.
    auto adapter = stashAdapter_;
    co_await adapter->InitializeAsync();
    // After the run has ended, the fields below must not be overwritten with its late answers.
    if (token.IsCancellationRequested()) co_return;
    directIapSupported_ = adapter->DirectIapSupported();
    directIapAllowed_ = adapter->DirectIapAllowed();
    directIapStorefrontCountryCode_ = adapter->DirectIapStorefrontCountryCode();
    if (adapter->IsInitialized()) {
        Log(fmt::format("Stash Direct IAP initialized. Supported={}, ", directIapSupported_ ? "True" : "False") +
            fmt::format("Allowed={}, Storefront={}", directIapAllowed_ ? "True" : "False",
                        directIapStorefrontCountryCode_.value_or("")));
        RebuildStashCatalog();
    } else {
        LogWarning("Stash adapter failed to initialize.");
    }
}

// Does nothing when there is no adapter. A coroutine that still holds its own pointer keeps the
// object alive, but already disposed.
void BillingService::DisposeStashAdapter() {
    if (stashAdapter_) stashAdapter_->Dispose();
    stashAdapter_ = nullptr;
}

// Builds the product list from the settings' catalog, keeping the settings' order and the first of
// any duplicates. Without settings the result is an empty list, which still counts as built for
// GetStashProducts.
void BillingService::RebuildStashCatalog() {
    ProductList products;
    std::vector<std::string> seen;
    if (stashSettings_)
        for (const auto& entry : stashSettings_->stashCatalog) {
            auto definition = StashProductDefinition::FromJson(entry);
            if (!definition) continue;
            // The product id identifies an entry, or the display name when the id is empty; an
            // entry with neither is skipped.
            const std::string key = definition->productId.empty() ? definition->displayName : definition->productId;
            if (key.empty()) continue;
            // Keys are compared without ASCII case: after "Gems_1", an entry "gems_1" folds to the
            // same key and is dropped.
            const std::string folded = core::AsciiLower(key);
            if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;
            seen.push_back(folded);
            products.push_back(std::make_shared<StashStandaloneProduct>(std::move(*definition)));
        }
    stashProducts_ = std::move(products);
}

// A stored adapter is not enough: StartStashAdapter stores it before its initialization has
// finished.
bool BillingService::HasStashBilling() const {
    return stashAdapter_ && stashAdapter_->IsInitialized();
}

// Empty until the adapter is initialized, even if a catalog was already built. The list is built
// on first need and then reused until the next rebuild.
ProductList BillingService::GetStashProducts() {
    if (!HasStashBilling()) return {};
    if (!stashProducts_) RebuildStashCatalog();
    return *stashProducts_;
}

// Rebuilds the list from the settings and then lets the adapter refresh. Listeners are told even
// when the adapter is not ready or its refresh failed, but not once the run has ended.
core::Task<void> BillingService::RefreshStash() {
    auto token = RunToken();
    RebuildStashCatalog();
    if (HasStashBilling()) {
        auto adapter = stashAdapter_;
        auto refreshing = adapter->RefreshAsync();
        const auto refreshed = co_await core::Tasks::Settle(std::move(refreshing));
        if (!refreshed) LogError("Stash refresh error: " + refreshed.ErrorText());
    }
    if (token.IsCancellationRequested()) co_return;
    onCatalogRefresh_.Invoke();
}

// Tells listeners that a purchase failed. The product must not be null, as its name is read, and
// the in-progress flag is left to the caller.
void BillingService::RaiseStashRefusal(const std::shared_ptr<IBillingProduct>& product) {
    PurchaseData data;
    data.status = KorvelPurchaseStatus::Failed;
    data.name = product->GetName();
    data.Product = product;
    onPurchaseFailure_.Invoke(data);
}

// Refuses early or hands the purchase to the adapter, whose callbacks finish it in
// OnStashPurchaseSucceeded or OnStashPurchaseFailed. The two refusals after the null check come
// before the in-progress flag is set, so they have nothing to clear.
void BillingService::BuyProductWithStash(const std::shared_ptr<IBillingProduct>& product,
                                         const std::optional<PurchaseProperties>& purchaseProperties,
                                         bool consumeInstantly) {
    // No failure event here: RaiseStashRefusal needs a product to name.
    if (!product) {
        LogWarning("Stash purchase called with null product.");
        return;
    }
    if (!HasStashBilling()) {
        LogWarning("Stash adapter not initialized. Cannot process purchase.");
        RaiseStashRefusal(product);
        return;
    }
    if (!stashAdapter_->DirectIapAllowed()) {
        LogWarning("Stash not allowed for storefront: " + stashAdapter_->DirectIapStorefrontCountryCode().value_or(""));
        RaiseStashRefusal(product);
        return;
    }
    // Set before the call, because a callback that came at once would clear the flag and a later
    // assignment would set it again.
    isPurchaseInProgress_ = true;
    // The callbacks carry the token of the run that started the purchase, and a result arriving
    // after that run has ended is dropped.
    auto token = RunToken();
    stashAdapter_->Purchase(
        product, purchaseProperties,
        [this, token, product, consumeInstantly](const StashPurchaseResult& result) {
            if (!token.IsCancellationRequested()) OnStashPurchaseSucceeded(result, product, consumeInstantly).Forget();
        },
        [this, token, product](const StashPurchaseError& error) {
            if (!token.IsCancellationRequested()) OnStashPurchaseFailed(error, product);
        });
}

// Refreshes the wallet, consumes the product by name and credits what came back. False means there
// is no wallet; a failing wallet call leaves as an exception, so callers settle the task and check
// both.
core::Task<bool> BillingService::CreditStashPurchase(std::shared_ptr<IBillingProduct> product) {
    auto wallet = wallet_;
    if (!wallet) co_return false;
    co_await wallet->RefreshPurchases();
    auto consumed = co_await wallet->Consume(product->GetName());
    if (consumed && !consumed->empty()) wallet->CreditPlatformIndependentItems(consumed);
    co_return true;
}

// Credits the purchase where needed, reports it once, then retries a credit that did not go
// through. The arguments are taken by value because the coroutine outlives the callback that
// starts it.
core::Task<void> BillingService::OnStashPurchaseSucceeded(StashPurchaseResult result,
                                                          std::shared_ptr<IBillingProduct> product,
                                                          bool consumeInstantly) {
    auto token = RunToken();
    Log("Stash purchase success: " + result.PurchaseId.value_or(""));
    // Only a consumable bought with instant consumption is credited here, and only while the
    // application is playing.
    const bool credit = engine::Application::isPlaying() && product->GetProductType() == KorvelProductType::Consumable &&
                        consumeInstantly;
    // With nothing to credit, the purchase counts as credited and skips the retries.
    bool credited = !credit;
    if (credit) {
        auto crediting = CreditStashPurchase(product);
        auto outcome = co_await core::Tasks::Settle(std::move(crediting));
        if (token.IsCancellationRequested()) co_return;
        if (outcome)
            credited = outcome.Value();
        else
            LogError("The web-shop purchase " + result.PurchaseId.value_or("") +
                     " is paid but its credit failed; retrying: " + outcome.ErrorText());
    }
    if (token.IsCancellationRequested()) co_return;
    PurchaseData data;
    data.status = KorvelPurchaseStatus::Succeeded;
    data.purchaseId = result.PurchaseId.value_or("");
    data.storePurchaseId = result.SessionId.value_or("");
    data.name = product->GetName();
    data.price = result.Price.ToDouble();
    data.currencyCode = result.CurrencyCode;
    data.Product = product;
    SetPremiumFor(*product);
    // VIP is only ever switched on here, and only for a subscription when it is not on yet.
    if (!KorvelFrameworkData::IsVip() && product->GetProductType() == KorvelProductType::Subscription)
        KorvelFrameworkData::SetIsVip(true);
    // Cleared before the report, so listeners already see the purchase as finished.
    isPurchaseInProgress_ = false;
    // A paid purchase is reported whatever became of its credit.
    Report(data, false);
    if (credited) {
        RefreshCatalog().Forget();
        co_return;
    }
    // These tries come on top of the first one: with StashCreditAttempts at 3, the credit would be
    // tried four times in all, with a wait before each retry.
    for (int attempt = 1; attempt <= StashCreditAttempts; ++attempt) {
        co_await core::Tasks::Delay(StashCreditRetrySeconds, true, token);
        auto crediting = CreditStashPurchase(product);
        auto outcome = co_await core::Tasks::Settle(std::move(crediting));
        if (token.IsCancellationRequested()) co_return;
        // Both checks matter: without a wallet the task ends without an error but yields false,
        // and the loop goes on.
        if (outcome && outcome.Value()) {
            Log("The credit of the web-shop purchase " + data.purchaseId + " went through");
            co_return;
        }
        if (!outcome)
            LogWarning(fmt::format("Credit of {} failed again ({} of {}): {}", data.purchaseId, attempt,
                                   StashCreditAttempts, outcome.ErrorText()));
    }
    // Only logged, since the purchase was already reported as succeeded.
    LogError("The credit of the web-shop purchase " + data.purchaseId + " could not be made");
}

// The flag is cleared before listeners hear of the failure, so they do not find the purchase still
// running.
void BillingService::OnStashPurchaseFailed(const StashPurchaseError& error, const std::shared_ptr<IBillingProduct>& product) {
    isPurchaseInProgress_ = false;
    LogError(fmt::format("Stash purchase failed: {} - {}", ToString(error.ErrorCode), error.ErrorMessage));
    RaiseStashRefusal(product);
}

// Opens a ready-made checkout address through the adapter, or in the browser when there is none.
// The callbacks only log; they neither report a purchase nor touch the in-progress flag.
void BillingService::OpenStashCheckoutUrl(const std::string& checkoutUrl) {
    if (checkoutUrl.empty()) {
        LogWarning("OpenStashCheckoutUrl called with empty URL.");
        return;
    }
    if (!stashAdapter_) {
        LogWarning("Stash adapter not available. Opening URL in browser.");
        engine::Application::OpenURL(checkoutUrl);
        return;
    }
    stashAdapter_->OpenCheckout(
        checkoutUrl, [this] { Log("Stash checkout success"); }, [this] { LogWarning("Stash checkout failure"); },
        [this] { Log("Stash checkout dismissed"); });
}

void BillingService::OpenDirectCheckoutUrl(const std::string& url) {
    if (!url.empty()) engine::Application::OpenURL(url);
}

// Buys nothing and raises no failure event: each call ends with a log line.
void BillingService::BuyProductWithFastSpring(const std::shared_ptr<IBillingProduct>& product,
                                              const std::optional<PurchaseProperties>&, bool) {
    if (!product) {
        LogError("FastSpring purchase failed: product is null.");
        return;
    }
    LogWarning("FastSpring is not initialized or not allowed for this storefront.");
}

} // namespace framework::billing
