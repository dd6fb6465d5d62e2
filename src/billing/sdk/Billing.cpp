/*
 * Runs store billing as one operation at a time over a shared State that holds the session,
 * catalog, wallet, store and flags. A public call checks its arguments, takes the
 * operationInProgress flag or is refused, then starts a coroutine under RunOperation, which clears
 * the flag and picks the callback. Initialize must succeed first: it loads the catalog, has the
 * store price it, restores where the store does so automatically and fetches the wallet. Tasks
 * hold State rather than the Billing object, so they can outlast it and learn of disposal from the
 * life marker.
 */
#include "billing/sdk/Billing.h"

#include <fmt/format.h>

#include "billing/sdk/BillingFlowEvent.h"
#include "billing/sdk/BillingState.h"
#include "billing/sdk/GooglePlayStoreProvider.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel {
namespace {

constexpr const char* kBusy = "Another async operation is in progress";

// The fallback is a static, one per element type, so the returned reference stays valid. A list
// that was never set and an empty one look the same to the caller.
template <typename T> const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

void Guard(const std::function<void()>& callback) {
    detail::Guarded(Billing::Tag, callback);
}

// After the current call has returned, unless the billing is gone by then.
void Deferred(std::shared_ptr<Billing::State> state, std::function<void()> callback) {
    // State and callback go in as coroutine parameters, which are kept in the coroutine frame. As
    // lambda captures they would die with the temporary lambda at the end of this statement,
    // before the code after the yield runs.
    [](std::shared_ptr<Billing::State> s, std::function<void()> f) -> core::Task<void> {
        co_await core::Tasks::Yield();
        if (!s->Gone()) Guard(f);
    }(std::move(state), std::move(callback))
                                                             .Forget();
}

// Runs one operation under OperationInProgress and reports its end through `report` (not for a
// cancelled operation) or `onError` (a failure by exception).
template <typename R>
core::Task<void> RunOperation(std::shared_ptr<Billing::State> state, core::Task<R> work,
                              std::function<void(const R&)> report, Billing::ErrorCallback onError) {
    // Settle turns a result, an exception or a cancellation into a value, so the flag below is
    // cleared in all three cases. The function takes its arguments by value because the caller's
    // locals may be gone when it resumes.
    auto outcome = co_await core::Tasks::Settle(std::move(work));
    // Cleared before any callback, so that a callback can start the next operation itself, such as
    // a Purchase from inside Initialize's onSuccess.
    state->operationInProgress = false;
    if (outcome.Canceled() || state->life->destroyed) co_return;
    if (outcome)
        Guard([&] { report(outcome.Value()); });
    else
        Guard([&] { onError(BillingTypes::ErrorCode::ErrorOther, outcome.ErrorText()); });
}

struct Done {
    BillingTypes::ErrorCode code = BillingTypes::ErrorCode::None;
    std::string message;
};

Billing::SuccessCallback Check(const Billing::SuccessCallback& c, const char* name) {
    if (!c) throw ArgumentNullException(name);
    return c;
}

// A returned error code ends the task early, with `initialized` still false. A thrown exception
// leaves through RunOperation instead and arrives as ErrorOther.
core::Task<Done> InitializeTask(std::shared_ptr<Billing::State> state) {
    Done done;
    auto loading = state->catalog->LoadAsync(state->store->Kind(), false);
    auto catalog = co_await loading;
    if (catalog.code != BillingTypes::ErrorCode::None) {
        Native::Logger::Log(Billing::Tag, fmt::format("{}: {}", ToString(catalog.code), catalog.message));
        co_return Done{catalog.code, catalog.message};
    }
    auto starting = state->store->Initialize(std::move(catalog.products), std::move(catalog.campaigns));
    const auto started = co_await starting;
    // Disposal may have come during the wait. Throwing the cancellation makes RunOperation end
    // without a callback.
    if (state->Gone()) throw core::OperationCanceledException();
    if (!started.ready) {
        // A store may be not ready without naming an error. Passing None on would make the report
        // call onSuccess, so None becomes ErrorOperationFailed and an empty message becomes
        // "Unknown error".
        const auto code =
            started.code == BillingTypes::ErrorCode::None ? BillingTypes::ErrorCode::ErrorOperationFailed : started.code;
        co_return Done{code, started.message.empty() ? "Unknown error" : started.message};
    }
    Native::Logger::Log(Billing::Tag, std::string("Billing provider '") + ToString(state->store->Kind()) + "' initialized");
    // Runs ahead of the wallet fetch, so that the wallet is read after the restore has ended. A
    // failure code from the restore is only logged, while an exception from it still ends the
    // initialization.
    if (state->store->PurchasesRestoredAutomatically()) {
        auto restoring = billingflow::RunRestore(state);
        const auto restored = co_await restoring;
        if (restored.code != BillingTypes::ErrorCode::None)
            Native::Logger::LogWarning(
                Billing::Tag, "Automatic restore failed during initialization but continuing anyway: " + restored.message);
    }
    auto fetching = state->wallet->FetchAsync(false);
    const auto fetched = co_await fetching;
    if (state->Gone()) throw core::OperationCanceledException();
    if (!fetched.IsSuccessful()) co_return Done{fetched.Code, fetched.DebugMessage};
    // Set last, so restore, consume and the refreshes are refused until the catalog, prices and
    // wallet are all in.
    state->initialized = true;
    co_return done;
}

// Sends the fresh catalog through the store's Initialize again to have it priced. `initialized` is
// not touched, so a failed refresh leaves it as it was. A store that is not ready is reported as
// ErrorOperationFailed with the store's own message.
core::Task<Done> RefreshCatalogTask(std::shared_ptr<Billing::State> state, bool includeUpcoming) {
    auto loading = state->catalog->LoadAsync(state->store->Kind(), includeUpcoming);
    auto catalog = co_await loading;
    if (catalog.code != BillingTypes::ErrorCode::None) co_return Done{catalog.code, catalog.message};
    auto pricing = state->store->Initialize(std::move(catalog.products), std::move(catalog.campaigns));
    const auto priced = co_await pricing;
    if (!priced.ready) co_return Done{BillingTypes::ErrorCode::ErrorOperationFailed, priced.message};
    co_return Done{};
}

core::Task<Done> FromWallet(core::Task<WalletService::FetchResult> fetch) {
    const auto result = co_await fetch;
    co_return result.IsSuccessful() ? Done{} : Done{result.Code, result.DebugMessage};
}

// Handles failures that come back as a code. Exceptions take the other route, through the onError
// given to RunOperation, so callers pass the same onError to both.
std::function<void(const Done&)> Reporting(Billing::SuccessCallback onSuccess, Billing::ErrorCallback onError) {
    return [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Done& done) {
        if (done.code == BillingTypes::ErrorCode::None)
            onSuccess();
        else
            onError(done.code, done.message);
    };
}

std::function<void(const WalletService::ConsumeResult&)> ConsumeReporting(Billing::ConsumeSuccessCallback onSuccess,
                                                                          Billing::ErrorCallback onError) {
    return [onSuccess = std::move(onSuccess), onError = std::move(onError)](const WalletService::ConsumeResult& result) {
        if (result.IsSuccessful())
            onSuccess(result.ConsumedItems);
        else
            onError(result.Code, result.DebugMessage);
    };
}

} // namespace

// Apart from Stash, which is refused either way, the provider matters only when no store is given:
// Amazon alone throws InvalidOperationException, Amazon with a store is accepted. These throws
// come before state_ is set, and a constructor that throws runs no destructor, so Dispose does not
// meet a null state_ that way.
Billing::Billing(std::shared_ptr<Session> session, Provider provider, bool, std::shared_ptr<IStoreProvider> store)
    : SondelService("Sondel.Billing") {
    if (!session) throw ArgumentNullException("session");
    if (provider == Provider::Stash)
        throw ArgumentException("Stash is not a valid billing provider for in-game purchases.", "provider");
    if (!store) {
        if (provider != Provider::Default && provider != Provider::GooglePlay)
            throw InvalidOperationException("Requested billing provider is not available!");
        store = std::make_shared<GooglePlayStoreProvider>();
    }
    state_ = std::make_shared<State>();
    state_->session = session;
    state_->catalog = std::make_shared<CatalogService>(session);
    state_->wallet = std::make_shared<WalletService>(session);
    state_->store = std::move(store);
    state_->life = life();
}

Billing::~Billing() {
    Dispose();
}

// Ends the store subscription first, so that no new delivery starts from it while the services go
// down. A second call returns at once, which lets the destructor call this after an explicit
// Dispose.
void Billing::Dispose() {
    if (IsDisposed()) return;
    state_->storeUpdates.Reset();
    state_->initialized = false;
    SondelService::Dispose();
    state_->wallet->Dispose();
    state_->catalog->Dispose();
}

bool Billing::OperationInProgress() const {
    return state_->operationInProgress;
}
bool Billing::IsInitialized() const {
    return state_->initialized;
}
bool Billing::IsEnabled() const {
    return state_->initialized && state_->store->IsEnabled();
}
bool Billing::PurchasesRestoredAutomatically() const {
    return state_->store->PurchasesRestoredAutomatically();
}
const std::vector<std::shared_ptr<Billing::Product>>& Billing::GetProducts() const {
    return state_->store->GetProducts();
}
std::vector<Billing::Campaign> Billing::GetCampaigns() const {
    return state_->store->GetCampaigns();
}
const std::vector<Billing::Subscription>& Billing::GetSubscriptions() const {
    return OrEmpty(state_->wallet->Subscriptions());
}
const std::vector<Billing::Consumable>& Billing::GetConsumables() const {
    return OrEmpty(state_->wallet->Consumables());
}
const std::vector<Billing::Consumable>& Billing::GetUsedConsumables() const {
    return OrEmpty(state_->wallet->UsedConsumables());
}
const std::vector<Billing::NonConsumable>& Billing::GetNonConsumables() const {
    return OrEmpty(state_->wallet->NonConsumables());
}

void Billing::Initialize(SuccessCallback onSuccess, ErrorCallback onError, PurchaseSuccessCallback onPending) {
    ThrowIfDisposed();
    Check(onSuccess, "onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    if (!onPending) throw ArgumentNullException("onPendingPurchaseSuccess");
    if (state_->operationInProgress) {
        Deferred(state_, [onError] { onError(ErrorCode::ErrorOperationInProgress, kBusy); });
        return;
    }
    // Cleared even when an earlier Initialize succeeded, so a failed repeat leaves the billing
    // uninitialized.
    state_->initialized = false;
    state_->operationInProgress = true;
    state_->onPendingPurchaseSuccess = std::move(onPending);
    // Subscribes once, however often Initialize is called, while the pending callback above is
    // replaced each time. The handler holds State weakly because State owns the subscription, and
    // a strong pointer could form a cycle that keeps both alive.
    if (!state_->storeUpdates) {
        std::weak_ptr<State> weak = state_;
        state_->storeUpdates = state_->store->PurchaseUpdated().Add([weak](const StoreTransaction& t) {
            if (auto s = weak.lock(); s && !s->Gone())
                billingflow::DeliverOutsideCall(s, t, PurchaseValidationAttempts).Forget();
        });
    }
    auto report = [onSuccess, onError](const Done& done) {
        if (done.code != ErrorCode::None) {
            onError(done.code, done.message);
            return;
        }
        Native::Logger::Log(Tag, "Successfully fetched wallet, init complete");
        onSuccess();
    };
    RunOperation<Done>(state_, InitializeTask(state_), report, onError).Forget();
}

void Billing::Purchase(const std::shared_ptr<Product>& product, PurchaseMeta meta, PurchaseSuccessCallback onSuccess,
                       PurchaseErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    // Products match by VirtualProductName, not by pointer, so a Product object kept from before a
    // catalog refresh is still accepted if its name is still listed. A null product matches
    // nothing and ends in the ArgumentException.
    bool known = false;
    for (const auto& p : GetProducts())
        known = known || (product && p->VirtualProductName == product->VirtualProductName);
    for (const auto& c : GetCampaigns())
        for (const auto& p : c.CampaignProducts)
            known = known || (product && p->VirtualProductName == product->VirtualProductName);
    if (!known) throw ArgumentException("Product not found", "product");

    // Both refusals reach the caller as ErrorOperationFailed with a Failed info that carries the
    // product and meta back; the log tells them apart. Busy is tested first inside, so a purchase
    // made during Initialize is logged as busy and sends no analytics event.
    if (!state_->initialized || !state_->store->IsEnabled() || state_->operationInProgress) {
        PurchaseInfo info;
        info.Status = PurchaseInfo::PurchaseStatus::Failed;
        info.Product = product;
        info.Meta = meta;
        if (state_->operationInProgress) {
            Native::Logger::Log(Tag, kBusy);
        } else {
            Native::Logger::Log(Tag, std::string("Billing is disabled for the current provider = ") +
                                         ToString(state_->store->Kind()));
            BillingFlowEvent event;
            event.action = "purchase_failed_billing_disabled";
            event.virtualProductId = product->VirtualProductName;
            event.providerName = ToString(state_->store->Kind());
            event.Log();
        }
        Deferred(state_, [onError, info] { onError(ErrorCode::ErrorOperationFailed, info); });
        return;
    }
    state_->operationInProgress = true;
    auto state = state_;
    // The purchase's callback runs before the store hears that the purchase is finished, so that its
    // caller has noted the purchase by then.
    auto report = [state, onSuccess, onError](const billingflow::PurchaseOutcome& outcome) {
        if (outcome.code != ErrorCode::None) {
            onError(outcome.code, outcome.info);
            return;
        }
        // Guarded on its own, so that a throw from onSuccess is logged here and the store is still
        // told to finish. Without it the outer guard would catch the throw and the next line would
        // be skipped.
        Guard([&] { onSuccess(outcome.info); });
        if (outcome.finish) billingflow::FinishAtStore(state, *outcome.finish, outcome.consume).Forget();
    };
    // Adapts the purchase error callback to the shape RunOperation expects; the exception text is
    // dropped. It copies meta here, ahead of the move into RunPurchase below.
    auto failed = [onError, product, meta](ErrorCode code, const std::string&) {
        PurchaseInfo info;
        info.Status = PurchaseInfo::PurchaseStatus::Failed;
        info.Product = product;
        info.Meta = meta;
        onError(code, info);
    };
    RunOperation<billingflow::PurchaseOutcome>(state_, billingflow::RunPurchase(state_, product, std::move(meta)),
                                               report, failed)
        .Forget();
}

void Billing::Purchase(const std::shared_ptr<Product>& product, std::map<std::string, std::string> properties,
                       PurchaseSuccessCallback onSuccess, PurchaseErrorCallback onError) {
    Purchase(product, PurchaseMeta{std::move(properties), false}, std::move(onSuccess), std::move(onError));
}

void Billing::Purchase(const std::shared_ptr<Product>& product, PurchaseSuccessCallback onSuccess,
                       PurchaseErrorCallback onError) {
    Purchase(product, PurchaseMeta{}, std::move(onSuccess), std::move(onError));
}

// A false result has a side effect: the flag is taken, and the caller must start RunOperation to
// give it back. `initialized` is tested first, so a RestorePurchases made while Initialize runs
// gets ErrorNotInitialized, not ErrorOperationInProgress.
bool Billing::RefusedBeforeWork(const ErrorCallback& onError) {
    if (!state_->initialized) {
        Deferred(state_, [onError] { onError(ErrorCode::ErrorNotInitialized, "Billing has not been initialized"); });
        return true;
    }
    if (state_->operationInProgress) {
        Deferred(state_, [onError] { onError(ErrorCode::ErrorOperationInProgress, kBusy); });
        return true;
    }
    state_->operationInProgress = true;
    return false;
}

void Billing::RestorePurchases(SuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    Check(onSuccess, "onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    // Comes after the argument checks, since one of them throwing past this point would leave the
    // flag set with no task to clear it.
    if (RefusedBeforeWork(onError)) return;
    auto report = [onSuccess, onError](const billingflow::RestoreOutcome& outcome) {
        if (outcome.code != ErrorCode::None)
            onError(outcome.code, outcome.message);
        else
            onSuccess();
    };
    RunOperation<billingflow::RestoreOutcome>(state_, billingflow::RunRestore(state_), report, onError).Forget();
}

void Billing::Consume(std::string item, std::uint32_t count, ConsumeSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    if (RefusedBeforeWork(onError)) return;
    RunOperation<WalletService::ConsumeResult>(state_, state_->wallet->ConsumeAsync(std::move(item), count),
                                               ConsumeReporting(onSuccess, onError), onError)
        .Forget();
}

void Billing::Consume(const Consumable& consumable, ConsumeSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    if (RefusedBeforeWork(onError)) return;
    RunOperation<WalletService::ConsumeResult>(state_, state_->wallet->ConsumeAsync(consumable),
                                               ConsumeReporting(onSuccess, onError), onError)
        .Forget();
}

void Billing::RefreshPurchases(SuccessCallback onSuccess, ErrorCallback onError) {
    RefreshPurchases(false, std::move(onSuccess), std::move(onError));
}

void Billing::RefreshPurchases(bool includeConsumed, SuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    Check(onSuccess, "onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    if (RefusedBeforeWork(onError)) return;
    RunOperation<Done>(state_, FromWallet(state_->wallet->FetchAsync(includeConsumed)), Reporting(onSuccess, onError),
                       onError)
        .Forget();
}

void Billing::RefreshCatalog(SuccessCallback onSuccess, ErrorCallback onError) {
    RefreshCatalog(false, std::move(onSuccess), std::move(onError));
}

void Billing::RefreshCatalog(bool includeUpcomingCampaigns, SuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    Check(onSuccess, "onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    if (RefusedBeforeWork(onError)) return;
    RunOperation<Done>(state_, RefreshCatalogTask(state_, includeUpcomingCampaigns), Reporting(onSuccess, onError),
                       onError)
        .Forget();
}

} // namespace Sondel
