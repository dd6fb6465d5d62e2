// The web-shop adapter's payment verification flows.
#include <fmt/format.h>

#include "billing/webshop/StashAdapter.h"
#include "billing/webshop/StashSettingsView.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"

namespace framework::billing {

// The purchase id wins over the session id. A present but empty purchase id still hides the
// session id, so callers test the text for emptiness as well as for null.
std::optional<std::string> StashAdapter::QueryId() const {
    return currentPurchaseId_ ? currentPurchaseId_ : currentSessionId_;
}

// No coroutine itself: it passes on the inner task. The endpoint goes in by value, so the
// coroutine owns its copy across the waits.
core::Task<std::optional<StashPurchaseResult>> StashAdapter::VerifyPurchaseAsync(std::optional<std::string> purchaseId) {
    return VerifyPurchaseInternalAsync(std::move(purchaseId), stash::PurchaseStatusEndpoint(settings_));
}

// Reads the payment state and ends nothing: the callers turn the result into a success or a
// failure. Null stands for every early exit below, for no answer and for an answer that can't be
// mapped; the log tells most of them apart.
core::Task<std::optional<StashPurchaseResult>> StashAdapter::VerifyPurchaseInternalAsync(std::optional<std::string> purchaseId,
                                                                                         std::string endpoint) {
    // Keeps the adapter alive until the coroutine ends, even if its last outside owner lets go
    // during a wait.
    auto self = shared_from_this();
    if (!isInitialized_) co_return std::nullopt;
    // A null or empty argument falls back to the current purchase, so callers can pass nullopt for
    // "the one running".
    const std::string id = purchaseId && !purchaseId->empty() ? *purchaseId : QueryId().value_or("");
    if (id.empty()) {
        Log("VerifyPurchaseAsync called without a purchase identifier.");
        co_return std::nullopt;
    }
    if (transport_.RequiresApiKey(endpoint) && apiKey_.empty()) {
        LogWarning("Stash API key is not configured in KorvelFrameworkSettings. Cannot verify purchase.");
        co_return std::nullopt;
    }
    Log("Verifying purchase: " + id);
    const std::string url = stash::BuildStatusUrl(endpoint, id);
    if (url.empty()) {
        LogWarning("Invalid purchase status endpoint.");
        co_return std::nullopt;
    }
    // Taken now: the purchase may end while the answer travels.
    stash::VerificationContext context{currentPurchaseId_, currentSessionId_, currentProduct_,
                                       stash::DefaultCurrencyCode(settings_)};
    auto fetching = transport_.GetJsonAsync(url, settings_.checkoutUrlTimeoutSeconds);
    const auto answer = co_await fetching;
    std::optional<StashPurchaseResult> result;
    if (answer) {
        // A mapping exception becomes a null result, the same as no answer, so callers need no
        // separate path for a malformed reply.
        try {
            result = stash::MapVerificationResponse(*answer, context);
        } catch (const std::exception& e) {
            LogWarning(std::string("Failed to parse Stash payment status: ") + e.what());
        }
    }
    if (!result) LogWarning("Purchase verification returned no data.");
    co_return result;
}

// Ends the current purchase either way: a result is success, while null or an exception is
// VerificationFailed.
core::Task<void> StashAdapter::VerifyAndCompletePurchase() {
    auto self = shared_from_this();
    auto verifying = VerifyPurchaseAsync(std::nullopt);
    auto verified = co_await core::Tasks::Settle(std::move(verifying));
    // Read before the next line moves the outcome away. It stays empty when the verification ended
    // normally with null, and the general message is used then.
    const std::string failure = verified.ErrorText();
    const auto result = std::move(verified).ValueOr(std::nullopt);
    if (result)
        HandlePurchaseSuccess(*result);
    else
        HandlePurchaseFailure(StashPurchaseError(StashErrorCode::VerificationFailed,
                                                 failure.empty() ? "Purchase verification failed." : failure,
                                                 CurrentProductName()));
}

core::Task<void> StashAdapter::VerifyPurchaseOnDismiss() {
    auto self = shared_from_this();
    co_await core::Tasks::Delay(DismissCheckDelaySeconds);
    // The delay leaves time for a success report or return link to end the purchase first; nothing
    // is left to do then.
    if (!isPurchaseInProgress_) co_return;
    const auto id = QueryId();
    std::optional<StashPurchaseResult> result;
    if (id && !id->empty()) {
        auto verifying = VerifyPurchaseAsync(id);
        auto verified = co_await core::Tasks::Settle(std::move(verifying));
        if (!verified) LogWarning("Verification after the checkout closed failed: " + verified.ErrorText());
        result = std::move(verified).ValueOr(std::nullopt);
    }
    // Asked again because the verification is a wait too, and another path may have completed the
    // purchase during it.
    if (!isPurchaseInProgress_) co_return;
    if (result) {
        HandlePurchaseSuccess(*result);
        co_return;
    }
    // The page was closed without a payment: the caller hears of it, so its purchase does not stay open.
    HandlePurchaseFailure(
        StashPurchaseError(StashErrorCode::UserCancelled, "The checkout was closed without a payment.", CurrentProductName()));
}

core::Task<void> StashAdapter::VerifyAfterBrowserTimeout(core::CancellationToken token) {
    auto self = shared_from_this();
    // A zero or negative setting still waits one second, so the payment isn't checked right when
    // the browser opens.
    const int seconds = std::max(1, settings_.verificationTimeoutSeconds);
    co_await core::Tasks::Delay(static_cast<double>(seconds), true, token);
    if (!isPurchaseInProgress_) co_return;
    Log(fmt::format("No return from the browser checkout within {} seconds; checking the payment.", seconds));
    auto verifying = VerifyPurchaseAsync(std::nullopt);
    auto verified = co_await core::Tasks::Settle(std::move(verifying));
    if (!verified) LogWarning("Verification after the time-out failed: " + verified.ErrorText());
    const auto result = std::move(verified).ValueOr(std::nullopt);
    // The flag alone isn't enough: a new purchase started during the verification would set it
    // again. The cancelled token still marks this wait as belonging to an ended purchase and keeps
    // it from completing the new one.
    if (token.IsCancellationRequested() || !isPurchaseInProgress_) co_return;
    if (result)
        HandlePurchaseSuccess(*result);
    else
        HandlePurchaseFailure(StashPurchaseError(StashErrorCode::Timeout,
                                                 fmt::format("No payment within {} seconds.", seconds),
                                                 CurrentProductName()));
}

// Only a found payment has an effect. A null result reports no failure, so a running purchase
// stays open, and an exception reaches the caller because the task isn't settled here.
core::Task<void> StashAdapter::RefreshAsync() {
    auto self = shared_from_this();
    const auto id = QueryId();
    if (!isInitialized_ || !id || id->empty()) co_return;
    Log("Refreshing Stash state...");
    auto verifying = VerifyPurchaseInternalAsync(id, stash::RefreshEndpoint(settings_));
    const auto result = co_await verifying;
    if (result) HandlePurchaseSuccess(*result);
}

} // namespace framework::billing
