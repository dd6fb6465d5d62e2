// The web-shop adapter's state, start-up, completion and checkout.
#include "billing/webshop/StashAdapter.h"

#include <fmt/format.h>

#include "billing/webshop/StashSettingsView.h"
#include "billing/webshop/StashStandaloneProduct.h"
#include "core/tasks/Settle.h"
#include "core/text/AsciiCase.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "framework/sondel/SondelErrors.h"
#include "services/crypto/Crypto.h"
#include "services/webshop/CheckoutCard.h"

namespace framework::billing {
namespace {

using services::webshop::CheckoutCard;

// Strips the dashes from a fresh GUID, so an id such as 1234-abcd becomes 1234abcd. Used for the
// transaction id of each checkout and as a last-resort player id.
std::string NewCompactGuid() {
    std::string guid = services::crypto::NewGuid();
    std::erase(guid, '-');
    return guid;
}

// The return after the switch covers a value outside the enumerators, so the metadata always gets
// a non-empty product type.
const char* ProductTypeName(KorvelProductType type) {
    switch (type) {
    case KorvelProductType::Consumable:
        return "Consumable";
    case KorvelProductType::NonConsumable:
        return "NonConsumable";
    case KorvelProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

// The first non-empty value for one of the keys: each key directly, then any entry whose key equals
// one of them without regard to case.
std::optional<std::string> Lookup(const std::optional<std::map<std::string, std::string>>& map,
                                  std::initializer_list<const char*> keys) {
    if (!map || map->empty() || keys.size() == 0) return std::nullopt;
    // The exact pass goes in the order of the keys, so an earlier key wins. An entry with an empty
    // value is passed over and the search goes on to the next key.
    for (const char* key : keys)
        if (auto it = map->find(key); it != map->end() && !it->second.empty()) return it->second;
    // The second pass goes in the map's sorted order, not the order of the keys. With keys
    // imageUrl and iconUrl and entries ICONURL and IMAGEURL, the value of ICONURL is returned. It
    // runs after the exact pass, so an exact iconUrl beats an IMAGEURL entry too.
    for (const auto& [name, value] : *map)
        for (const char* key : keys)
            if (!value.empty() && core::AsciiLower(name) == core::AsciiLower(key)) return value;
    return std::nullopt;
}

// Copies the product's map so that it has the same optional type as the caller's properties and
// Lookup can take either. A null pointer becomes an absent map.
std::optional<std::map<std::string, std::string>> PropertiesOf(const IBillingProduct& product) {
    const auto* p = product.GetProperties();
    return p ? std::optional(*p) : std::nullopt;
}

// Keys compare without regard to case; a later entry replaces the value, the key stays as first added.
void PutMetadata(std::optional<std::vector<std::pair<std::string, std::string>>>& map, const std::string& key,
                 const std::string& value) {
    // An empty value is dropped before the search, so it cannot blank out an entry added earlier,
    // and the map stays absent until there is something to put in it.
    if (key.empty() || value.empty()) return;
    if (!map) map.emplace();
    for (auto& [existing, old] : *map)
        if (StashKey(existing) == StashKey(key)) {
            old = value;
            return;
        }
    map->emplace_back(key, value);
}

} // namespace

// Throws ArgumentNullException when the settings are absent. The transport is built from apiKey_
// and settings_, so both members must be declared before it in the class: members are initialised
// in declaration order, not in the order of this list.
StashAdapter::StashAdapter(std::optional<StashSettings> settings, std::string apiKey,
                           std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<ISessionProvider> sessionProvider)
    : settings_(settings ? *settings : throw Sondel::ArgumentNullException("settings")), apiKey_(std::move(apiKey)),
      debugAdapter_(std::move(debugAdapter)), sessionProvider_(std::move(sessionProvider)),
      transport_(apiKey_, stash::CheckoutUrlEndpoint(settings_), [this](StashTransport::Level level, const std::string& m) {
          if (level == StashTransport::Level::Error)
              LogError(m);
          else if (level == StashTransport::Level::Warning)
              LogWarning(m);
          else
              Log(m);
      }) {
    // Both hooks capture a plain this, so they must be released before the adapter goes away.
    // Dispose and the destructor each do that.
    applicationHooks_ += engine::Application::deepLinkActivated().Add([this](const std::string& url) { HandleDeepLink(url); });
    applicationHooks_ += engine::Application::focusChanged().Add([this](bool focus) { OnApplicationFocusChanged(focus); });
}

// Hooks go first so that no application event reaches a half-destroyed adapter. Then the token
// held by a pending browser wait is cancelled.
StashAdapter::~StashAdapter() {
    applicationHooks_.Reset();
    browserWait_.Cancel();
}

void StashAdapter::Log(const std::string& message) const {
    if (debugAdapter_) debugAdapter_->Log(TAG, message);
}
void StashAdapter::LogWarning(const std::string& message) const {
    if (debugAdapter_) debugAdapter_->LogWarning(TAG, message);
}
void StashAdapter::LogError(const std::string& message) const {
    if (debugAdapter_) debugAdapter_->LogError(TAG, message);
}

// ---- start-up and disposal

core::Task<void> StashAdapter::InitializeAsync() {
    // Repeated calls do nothing once start-up succeeded. After a refused storefront or an
    // exception the flag is still false, so another call runs the whole check again.
    if (isInitialized_) {
        Log("Stash adapter already initialized.");
        co_return;
    }
    Log("Initializing Stash adapter...");
    // An exception ends here as a log line and the task completes normally. Callers learn the
    // outcome from IsInitialized, not from the task.
    try {
        directIapSupported_ = true;
        storefrontCode_ = StorefrontCode;
        directIapAllowed_ = stash::IsStorefrontAllowed(settings_, *storefrontCode_);
        if (directIapAllowed_) {
            if (EnsureStashPopupAvailable()) {
                CheckoutCard::SetForceWebBasedCheckout(settings_.checkoutPresentation ==
                                                       StashCheckoutPresentation::InGameBrowser);
                Log("Stash checkout card configured.");
            }
            // Set for an allowed storefront even when the checkout card is unavailable, because
            // OpenCheckout can still fall back to the system browser.
            isInitialized_ = true;
            Log("Stash adapter initialized successfully.");
        } else {
            Log("Stash is not allowed for storefront: " + *storefrontCode_);
        }
    } catch (const std::exception& e) {
        LogError(std::string("Failed to initialize Stash adapter: ") + e.what());
        isInitialized_ = false;
    }
}

// Remembers only a positive answer. While the card is unavailable, or asking for it throws, each
// call asks again, so a card that becomes available later is picked up at the next checkout.
bool StashAdapter::EnsureStashPopupAvailable() {
    if (stashPopupAvailable_) return true;
    try {
        stashPopupAvailable_ = CheckoutCard::Available();
    } catch (const std::exception& e) {
        LogWarning(std::string("Stash popup not available: ") + e.what());
        stashPopupAvailable_ = false;
    }
    return stashPopupAvailable_;
}

void StashAdapter::Dispose() {
    if (disposed_) return;
    Log("Disposing Stash adapter...");
    // Hooks are released before the purchase state is cleared, so a return link or focus change
    // can no longer start a verification on the emptied state.
    applicationHooks_.Reset();
    CleanupPurchaseState();
    isInitialized_ = false;
    disposed_ = true;
}

// ---- completion

void StashAdapter::CleanupPurchaseState() {
    // Drops the callbacks without running them. A caller that must report an outcome has to take
    // its callback out first, as the two handlers below do. Cancelling the browser wait keeps the
    // time-out of a finished purchase from carrying over to the next one.
    isPurchaseInProgress_ = false;
    browserWait_.Cancel();
    currentSuccessCallback_ = nullptr;
    currentFailureCallback_ = nullptr;
    externalDismissCallback_ = nullptr;
    currentProduct_ = nullptr;
    currentSessionId_.reset();
    currentPurchaseId_.reset();
    currentTransactionId_.reset();
}

void StashAdapter::HandlePurchaseSuccess(const StashPurchaseResult& result) {
    Log("Purchase successful: " + result.PurchaseId.value_or(""));
    // The callback is moved out because the cleanup clears it, and it runs last, when no purchase
    // is in progress any more, so it may start the next purchase itself. A second completion of
    // the same purchase finds no callback and reports nothing.
    auto callback = std::move(currentSuccessCallback_);
    CleanupPurchaseState();
    if (callback) callback(result);
}

void StashAdapter::HandlePurchaseFailure(const StashPurchaseError& error) {
    LogError(fmt::format("Purchase failed: {} - {}", ToString(error.ErrorCode), error.ErrorMessage));
    // Same order as on success: take the callback, clear the state, then report. The error must
    // not refer to members, since the cleanup resets them before the callback reads it.
    auto callback = std::move(currentFailureCallback_);
    CleanupPurchaseState();
    if (callback) callback(error);
}

std::optional<std::string> StashAdapter::CurrentProductName() const {
    return currentProduct_ ? std::optional(currentProduct_->GetName()) : std::nullopt;
}

// ---- checkout

void StashAdapter::Purchase(std::shared_ptr<IBillingProduct> product, std::optional<Properties> properties,
                            SuccessCallback onSuccess, FailureCallback onFailure) {
    // Reports a refusal before Purchase returns and touches no member, so a second purchase
    // refused as PurchaseInProgress leaves the running one and its callbacks as they were.
    auto refuse = [&](StashErrorCode code, std::string message) {
        if (onFailure) onFailure(StashPurchaseError(code, std::move(message)));
    };
    if (disposed_) return refuse(StashErrorCode::NotInitialized, "Adapter has been disposed.");
    if (!isInitialized_) return refuse(StashErrorCode::NotInitialized, "Stash adapter not initialized.");
    if (!directIapAllowed_)
        return refuse(StashErrorCode::StorefrontNotAllowed,
                      "Stash is not allowed for storefront: " + storefrontCode_.value_or(""));
    if (isPurchaseInProgress_) return refuse(StashErrorCode::PurchaseInProgress, "Another purchase is in progress.");
    if (!product) return refuse(StashErrorCode::ProductUnavailable, "Product is null.");
    // The state is complete before the coroutine starts: OpenCheckout gives up unless
    // isPurchaseInProgress_ is set, and the completion handlers need the callbacks. The callbacks
    // are moved only here, after the last check that may still call onFailure.
    currentProduct_ = product;
    currentSuccessCallback_ = std::move(onSuccess);
    currentFailureCallback_ = std::move(onFailure);
    isPurchaseInProgress_ = true;
    currentPurchaseId_.reset();
    PurchaseAsync(std::move(product), std::move(properties)).Forget();
}

core::Task<void> StashAdapter::PurchaseAsync(std::shared_ptr<IBillingProduct> product, std::optional<Properties> properties) {
    // Keeps the adapter alive across the await, since Purchase forgets the task. The adapter must
    // therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    auto generating = GenerateCheckoutUrlAsync(product, std::move(properties));
    // Settle turns an exception into a value. Nobody awaits this task, so an escaping exception
    // would leave the purchase in progress with no callback run. A throw is reported as
    // NetworkError, a missing link as CheckoutUrlGenerationFailed.
    auto generated = co_await core::Tasks::Settle(std::move(generating));
    if (!generated) {
        HandlePurchaseFailure(StashPurchaseError(StashErrorCode::NetworkError, generated.ErrorText(), product->GetName()));
        co_return;
    }
    const std::optional<std::string> link = std::move(generated).Value();
    if (!link || link->empty()) {
        HandlePurchaseFailure(StashPurchaseError(StashErrorCode::CheckoutUrlGenerationFailed,
                                                 "Failed to generate checkout URL.", product->GetName()));
        co_return;
    }
    // The checkout handlers hold the adapter weakly: they do not prolong its life, and one that
    // fires after it is gone does nothing.
    std::weak_ptr<StashAdapter> weak = self;
    auto own = [weak](void (StashAdapter::*handler)()) {
        return [weak, handler] {
            if (auto adapter = weak.lock()) (adapter.get()->*handler)();
        };
    };
    // Our own dismissal handler: not an outside caller's (OpenCheckout tells them apart by this flag).
    internalOpen_ = true;
    OpenCheckout(*link, own(&StashAdapter::OnCheckoutSuccess), own(&StashAdapter::OnCheckoutFailure),
                 own(&StashAdapter::OnCheckoutDismiss));
    // OpenCheckout is a plain function that reads the flag while it runs, so the flag need only
    // cover this one call.
    internalOpen_ = false;
}

std::string StashAdapter::ResolvePlayerId() {
    std::string id;
    try {
        if (sessionProvider_) {
            auto session = sessionProvider_->Get();
            auto player = session ? session->GetCurrentPlayer() : nullptr;
            if (player) id = player->GetPlayerId();
        }
    } catch (const std::exception& e) {
        LogWarning(std::string("Failed to resolve player ID: ") + e.what());
    }
    // The session is asked on every call, so a player's id replaces the fallback as soon as one is
    // known. The fallback, the device id or else a new GUID, is chosen once and then kept, so
    // requests without a session share one id.
    if (!id.empty()) return id;
    if (!fallbackPlayerId_) {
        std::string device = engine::SystemInfo::deviceUniqueIdentifier();
        fallbackPlayerId_ = device.empty() || device == engine::SystemInfo::unsupportedIdentifier ? NewCompactGuid()
                                                                                                  : device;
    }
    return *fallbackPlayerId_;
}

StashCheckoutRequest StashAdapter::BuildCheckoutRequest(const IBillingProduct& product,
                                                        const std::optional<Properties>& properties) {
    const auto productProperties = PropertiesOf(product);
    StashCheckoutRequest r;
    StashCheckoutItem item;
    const std::string id = product.GetId();
    item.Id = id.empty() ? product.GetName() : id;
    item.Name = product.GetName();
    item.Description = Lookup(productProperties, {"description", "Description"});
    // A negative price is sent as 0, so -1.5 is formatted as 0.
    item.PricePerItem = FormatStashPrice(std::max(0.0f, product.GetPrice()));
    item.Quantity = 1;
    // For the image the product's own properties come first and the caller's second. For the
    // currency below it is the other way round, with the settings' default last.
    item.ImageUrl = Lookup(productProperties, {"imageUrl", "ImageUrl", "iconUrl"});
    if (!item.ImageUrl) item.ImageUrl = Lookup(properties, {"imageUrl", "ImageUrl"});
    r.Item = item;
    StashCheckoutUser user;
    user.Id = user.DisplayName = ResolvePlayerId();
    user.RegionCode = storefrontCode_;
    user.Platform = "ANDROID";
    r.User = user;
    r.Currency = Lookup(properties, {"currencyCode", "currency"});
    if (!r.Currency) r.Currency = Lookup(productProperties, {"currencyCode", "currency"});
    if (!r.Currency) r.Currency = stash::DefaultCurrencyCode(settings_);
    const std::string storefront = storefrontCode_.value_or("");
    // An empty code or "editor" in any case gives the default region of the settings. The user's
    // RegionCode above keeps the storefront code unchanged.
    r.RegionCode = storefront.empty() || core::AsciiLower(storefront) == "editor" ? stash::DefaultRegionCode(settings_)
                                                                                  : storefront;
    r.TransactionId = currentTransactionId_;
    // Order decides who wins: built-in entries, then the product's properties, then the caller's.
    // A product's color=red followed by the caller's Color=blue leaves one entry, color=blue. A
    // property named productType would likewise replace the built-in value.
    PutMetadata(r.Metadata, "productType", ProductTypeName(product.GetProductType()));
    PutMetadata(r.Metadata, "referencePrice", FormatStashPrice(product.GetReferencePrice()));
    if (productProperties)
        for (const auto& [key, value] : *productProperties)
            PutMetadata(r.Metadata, key, value);
    if (properties)
        for (const auto& [key, value] : *properties)
            PutMetadata(r.Metadata, key, value);
    return r;
}

core::Task<std::optional<std::string>> StashAdapter::GenerateCheckoutUrlAsync(std::shared_ptr<IBillingProduct> product,
                                                                               std::optional<Properties> properties) {
    auto self = shared_from_this();
    const std::string endpoint = stash::CheckoutUrlEndpoint(settings_);
    if (transport_.RequiresApiKey(endpoint) && apiKey_.empty()) {
        LogWarning("Stash API key is not configured in KorvelFrameworkSettings. Cannot generate checkout URL.");
        co_return std::nullopt;
    }
    Log("Generating checkout URL for product: " + product->GetName());
    // Must be set before BuildCheckoutRequest, which copies it into the request. It also serves as
    // the fallback for the session and purchase ids below.
    currentTransactionId_ = NewCompactGuid();
    const core::Json payload = ToJson(BuildCheckoutRequest(*product, properties));
    auto posting = transport_.PostJsonAsync(endpoint, payload, settings_.checkoutUrlTimeoutSeconds);
    // An exception from the request is not caught here. It reaches Settle in PurchaseAsync and
    // becomes a NetworkError.
    const auto answer = co_await posting;
    std::optional<StashCheckoutResponse> response;
    if (answer && !answer->empty()) {
        auto parsed = core::ParseJson(*answer);
        try {
            // An unreadable answer is logged and leaves response absent, so it ends in the same
            // way as an empty one: no link.
            if (!parsed) throw StashReadError("not JSON (at byte " + std::to_string(parsed.errorByte) + ")");
            response = ReadCheckoutResponse(*parsed.value);
        } catch (const StashReadError& e) {
            LogError(std::string("Failed to parse Stash response: ") + e.what());
        }
    }
    const auto link = response ? (response->Url ? response->Url : response->CheckoutUrl) : std::nullopt;
    if (!link || link->empty()) {
        LogWarning("Checkout URL response was empty or invalid.");
        co_return std::nullopt;
    }
    // Each id prefers its own field, then the other, then our transaction id. With SessionId s1
    // and Id p1 the session is s1 and the purchase p1; with only Id p1 both are p1; with neither,
    // both are the transaction id.
    currentSessionId_ = response->SessionId ? response->SessionId : response->Id ? response->Id : currentTransactionId_;
    currentPurchaseId_ = response->Id ? response->Id : response->SessionId ? response->SessionId : currentTransactionId_;
    co_return link;
}

void StashAdapter::OpenCheckout(const std::string& checkoutUrl, std::function<void()> onSuccess,
                                std::function<void()> onFailure, std::function<void()> onDismiss) {
    // The purchase may have ended while the link was being fetched, for example through a failure
    // link or Dispose. Opening the page then would let the player pay for a purchase nobody is
    // waiting for.
    if (!isPurchaseInProgress_) {
        Log("Purchase state cleared before checkout could open. Aborting OpenCheckout.");
        return;
    }
    // For our own checkout onDismiss already leads to OnCheckoutDismiss. Storing it here as well
    // would make that handler call itself once more and verify twice.
    externalDismissCallback_ = internalOpen_ ? nullptr : onDismiss;
    if (checkoutUrl.empty()) {
        if (onFailure) onFailure();
        return;
    }
    if (TryOpenWithStashPopup(checkoutUrl, onSuccess, onFailure, onDismiss)) return;
    if (settings_.checkoutPresentation == StashCheckoutPresentation::SystemBrowser)
        Log("Opening checkout in system browser as configured.");
    else
        LogWarning("Stash popup/in-app browser not available or failed. Falling back to system browser.");
    engine::Application::OpenURL(checkoutUrl);
    if (!internalOpen_) {
        // An outside caller's checkout: the browser is its page, closed as far as the game can tell.
        if (onDismiss) onDismiss();
        externalDismissCallback_ = nullptr;
        return;
    }
    // The player pays in the browser now: the purchase is checked when they come back (a return link,
    // the app's focus) or when the verification time-out passes, not at once.
    externalDismissCallback_ = nullptr;
    // The old wait is cancelled before its source is replaced, otherwise it would hold a token
    // that nothing can cancel any more.
    browserWait_.Cancel();
    browserWait_ = core::CancellationTokenSource();
    VerifyAfterBrowserTimeout(browserWait_.Token()).Forget();
}

bool StashAdapter::TryOpenWithStashPopup(const std::string& url, const std::function<void()>& onSuccess,
                                         const std::function<void()>& onFailure,
                                         const std::function<void()>& onDismiss) {
    if (settings_.checkoutPresentation == StashCheckoutPresentation::SystemBrowser || !EnsureStashPopupAvailable())
        return false;
    try {
        // Set before every opening, because start-up skips it when the card is not available at
        // that time.
        CheckoutCard::SetForceWebBasedCheckout(settings_.checkoutPresentation == StashCheckoutPresentation::InGameBrowser);
        Log("Opening Stash checkout: " + url);
        // The card takes dismiss, success, failure, while this method takes success, failure,
        // dismiss. All three have the same type, so a swapped order would still compile.
        CheckoutCard::OpenCheckout(url, onDismiss, onSuccess, onFailure);
        return true;
    } catch (const std::exception& e) {
        LogWarning(std::string("Failed to open Stash popup (") + e.what() + ").");
        return false;
    }
}

// The success signal does not complete the purchase by itself; it starts a verification.
void StashAdapter::OnCheckoutSuccess() {
    Log("Stash checkout success callback received.");
    VerifyAndCompletePurchase().Forget();
}

void StashAdapter::OnCheckoutFailure() {
    Log("Stash checkout failure callback received.");
    // Ends the purchase at once, without a verification. The product's name is read while the
    // error is built, before the cleanup clears currentProduct_.
    HandlePurchaseFailure(
        StashPurchaseError(StashErrorCode::PaymentDeclined, "Payment was declined or failed.", CurrentProductName()));
}

void StashAdapter::OnCheckoutDismiss() {
    Log("Stash checkout dismissed.");
    // The callback is taken out and the member cleared before the call, so a dismissal raised from
    // inside it cannot run it twice. Dismissal is not treated as a failure: a verification
    // follows.
    auto external = std::move(externalDismissCallback_);
    externalDismissCallback_ = nullptr;
    if (external) external();
    VerifyPurchaseOnDismiss().Forget();
}

bool StashAdapter::HandleDeepLink(const std::string& url) {
    if (url.empty()) return false;
    Log("Handling deep link: " + url);
    // Matches the path anywhere in the link and tests success first, so a link with both texts
    // counts as a success. Any other link returns false and changes nothing.
    if (url.find("stash/purchaseSuccess") != std::string::npos) {
        OnCheckoutSuccess();
        return true;
    }
    if (url.find("stash/purchaseFailure") != std::string::npos) {
        OnCheckoutFailure();
        return true;
    }
    return false;
}

void StashAdapter::OnApplicationFocusChanged(bool hasFocus) {
    Log(fmt::format("Application focus changed: hasFocus={}, IsPurchaseInProgress={}", hasFocus ? "True" : "False",
                    isPurchaseInProgress_ ? "True" : "False"));
    // Every return to the game during a purchase starts a verification. A return link can bring
    // focus with it, so VerifyAndCompletePurchase may be started more than once for the same
    // purchase.
    if (hasFocus && isPurchaseInProgress_) {
        Log("Application regained focus while purchase in progress. Triggering verification...");
        VerifyAndCompletePurchase().Forget();
    }
}

} // namespace framework::billing
