#pragma once
// The web-shop adapter: one purchase at a time through the shop's checkout (a checkout link from the
// shop, the checkout page in the in-window card or the device's browser), confirmed against the shop's
// payment-status service. Each purchase reports exactly once, through its success or its failure
// callback: the first completion takes both callbacks and clears the purchase, so a later completion
// of the same purchase only logs.
//
// When a purchase is confirmed: a success report of the card, a return link containing
// "stash/purchaseSuccess", or the app regaining focus while a purchase runs start a verification that
// ends the purchase; a closed card is checked a second later and ends as paid or as cancelled. In the
// browser the purchase is checked on the return link, on regained focus, or when the verification
// time-out passes, never right when the browser opens (the player has not paid yet then).
#include <memory>
#include <optional>
#include <string>

#include "billing/webshop/IStashAdapter.h"
#include "billing/webshop/StashTransport.h"
#include "billing/webshop/StashVerification.h"
#include "core/events/Event.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "framework/config/StashSettings.h"
#include "framework/logging/IDebugAdapter.h"
#include "framework/session/ISessionProvider.h"

namespace framework::billing {

class StashAdapter final : public IStashAdapter, public std::enable_shared_from_this<StashAdapter> {
public:
    static constexpr const char* TAG = "StashAdapter";
    static constexpr const char* StorefrontCode = "GLOBAL";
    static constexpr double DismissCheckDelaySeconds = 1.0;

    // ArgumentNullException naming "settings" without settings. The key is never logged.
    StashAdapter(std::optional<StashSettings> settings, std::string apiKey, std::shared_ptr<IDebugAdapter> debugAdapter,
                 std::shared_ptr<ISessionProvider> sessionProvider);
    ~StashAdapter() override;

    bool IsInitialized() const override { return isInitialized_; }
    bool IsPurchaseInProgress() const override { return isPurchaseInProgress_; }
    bool DirectIapSupported() const override { return directIapSupported_; }
    bool DirectIapAllowed() const override { return directIapAllowed_; }
    std::optional<std::string> DirectIapStorefrontCountryCode() const override { return storefrontCode_; }

    core::Task<void> InitializeAsync() override;
    void Purchase(std::shared_ptr<IBillingProduct> product, std::optional<Properties> properties,
                  SuccessCallback onSuccess, FailureCallback onFailure) override;
    core::Task<std::optional<StashPurchaseResult>> VerifyPurchaseAsync(std::optional<std::string> purchaseId) override;
    bool HandleDeepLink(const std::string& url) override;
    core::Task<void> RefreshAsync() override;
    void OpenCheckout(const std::string& checkoutUrl, std::function<void()> onSuccess, std::function<void()> onFailure,
                      std::function<void()> onDismiss) override;
    void Dispose() override;

    // ---- the purchase's steps (public for the application's events and the tests)
    void HandlePurchaseSuccess(const StashPurchaseResult& result);
    void HandlePurchaseFailure(const StashPurchaseError& error);
    void CleanupPurchaseState();
    void OnCheckoutSuccess();
    void OnCheckoutFailure();
    void OnCheckoutDismiss();
    void OnApplicationFocusChanged(bool hasFocus);
    core::Task<std::optional<std::string>> GenerateCheckoutUrlAsync(std::shared_ptr<IBillingProduct> product,
                                                                     std::optional<Properties> properties);
    // The checkout-link request for a product (the transaction id is the current one).
    StashCheckoutRequest BuildCheckoutRequest(const IBillingProduct& product, const std::optional<Properties>& properties);
    std::string ResolvePlayerId();

    const std::optional<std::string>& CurrentPurchaseId() const { return currentPurchaseId_; }
    const std::optional<std::string>& CurrentSessionId() const { return currentSessionId_; }

private:
    core::Task<void> PurchaseAsync(std::shared_ptr<IBillingProduct> product, std::optional<Properties> properties);
    core::Task<std::optional<StashPurchaseResult>> VerifyPurchaseInternalAsync(std::optional<std::string> purchaseId,
                                                                               std::string endpoint);
    core::Task<void> VerifyAndCompletePurchase();
    core::Task<void> VerifyPurchaseOnDismiss();
    core::Task<void> VerifyAfterBrowserTimeout(core::CancellationToken token);
    bool TryOpenWithStashPopup(const std::string& url, const std::function<void()>& onSuccess,
                               const std::function<void()>& onFailure, const std::function<void()>& onDismiss);
    bool EnsureStashPopupAvailable();
    std::optional<std::string> CurrentProductName() const;
    std::optional<std::string> QueryId() const;
    void Log(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;

    StashSettings settings_;
    std::string apiKey_;
    std::shared_ptr<IDebugAdapter> debugAdapter_;
    std::shared_ptr<ISessionProvider> sessionProvider_;
    StashTransport transport_;
    SuccessCallback currentSuccessCallback_;
    FailureCallback currentFailureCallback_;
    std::function<void()> externalDismissCallback_;
    std::shared_ptr<IBillingProduct> currentProduct_;
    std::optional<std::string> currentSessionId_;
    std::optional<std::string> currentPurchaseId_;
    std::optional<std::string> currentTransactionId_;
    bool disposed_ = false;
    std::optional<std::string> fallbackPlayerId_;
    bool stashPopupAvailable_ = false;
    bool isInitialized_ = false;
    bool isPurchaseInProgress_ = false;
    bool directIapSupported_ = false;
    bool directIapAllowed_ = false;
    std::optional<std::string> storefrontCode_;
    // The browser checkout's time-out; cancelled when the purchase ends.
    core::CancellationTokenSource browserWait_;
    // OpenCheckout is running for this adapter's own purchase (its handlers are not an outside caller's).
    bool internalOpen_ = false;
    // Return links and regained focus, until Dispose.
    core::Subscriptions applicationHooks_;
};

} // namespace framework::billing
