// The purchase controller of the SDK's billing: prepare with the backend, the store's purchase flow,
// validation of the receipt with retries, restores and the delivery of purchases that complete
// outside a purchase call.
#include <fmt/format.h>

#include "billing/sdk/BillingFlowEvent.h"
#include "billing/sdk/BillingState.h"
#include "core/tasks/Waits.h"
#include "framework/sondel/native/Logger.h"
#include "framework/sondel/SessionState.h"
#include "services/crypto/Crypto.h"

namespace Sondel {

using Status = BillingTypes::PurchaseInfo::PurchaseStatus;
using TxStatus = WalletService::TransactionStatus;
using ErrorCode = BillingTypes::ErrorCode;

// Campaign products are searched only after the plain catalog products, so a store name found in
// both gives the catalog entry, and the first match wins. Null means neither list has it;
// DeliverOutsideCall and RunRestore test for that before they build a transaction.
std::shared_ptr<BillingTypes::Product> Billing::State::FindProduct(const std::string& storeProductName) const {
    for (const auto& product : store->GetProducts())
        if (product->StoreProductName == storeProductName) return product;
    for (const auto& campaign : store->GetCampaigns())
        for (const auto& product : campaign.CampaignProducts)
            if (product->StoreProductName == storeProductName) return product;
    return nullptr;
}

namespace billingflow {
namespace {

// Each call makes a fresh Id, so a purchase handed over to background delivery is validated under
// a new one. The campaign id is read through t.Product because the parameter has been moved from
// by then.
BillingTransaction NewTransaction(const Billing::State& state, std::shared_ptr<BillingTypes::Product> product) {
    BillingTransaction t;
    t.Id = services::crypto::NewGuid();
    t.Provider = state.store->Kind();
    t.Product = std::move(product);
    if (t.Product && t.Product->CampaignProductDetails) t.CampaignId = t.Product->CampaignProductDetails->CampaignId;
    return t;
}

// The token goes under the same key that InfoOf reads back as the TransactionId.
void TakeStore(BillingTransaction& t, const StoreTransaction& store) {
    t.StorePurchaseId = store.orderId;
    t.ReceiptData = store.receiptData;
    t.ProviderSpecificData["purchaseToken"] = store.purchaseToken;
}

// Up to `attempts` validations, waiting the transaction's retry delay between them while the backend
// does not answer. Nothing when the state went away.
core::Task<std::optional<WalletService::ValidateResult>> Validate(std::shared_ptr<Billing::State> state,
                                                                  BillingTransaction& t, int attempts) {
    // The last attempt returns its Timeout without waiting: from a retry count of 0, three
    // attempts ask, wait 1 s, ask, wait 2 s and ask. The count lives in the transaction, so a
    // later loop over the same one goes on with longer waits. An answer other than Timeout ends
    // the loop at once, and an `attempts` of 0 would still ask once.
    for (int attempt = 1;; ++attempt) {
        auto validating = state->wallet->ValidateAsync(t);
        WalletService::ValidateResult result = co_await validating;
        if (state->Gone()) co_return std::nullopt;
        if (result.Status != TxStatus::Timeout || attempt >= attempts) co_return result;
        co_await core::Tasks::Delay(t.NextRetryDelaySeconds(), true, state->life->source.Token());
    }
}

bool IsConsumable(const BillingTransaction& t) {
    return t.Product && t.Product->ProductType == BillingTypes::ProductType::Consumable;
}

} // namespace

// TransactionId is the store's purchase token, not the transaction's own Id. It stays empty when
// the purchase ended before TakeStore, as after a refused prepare.
BillingTypes::PurchaseInfo InfoOf(const BillingTransaction& t) {
    BillingTypes::PurchaseInfo info;
    info.Status = t.PurchaseStatus;
    info.PurchaseId = t.PurchaseId;
    info.StorePurchaseId = t.StorePurchaseId;
    auto token = t.ProviderSpecificData.find("purchaseToken");
    info.TransactionId = token != t.ProviderSpecificData.end() ? token->second : std::string();
    info.ReceiptData = t.ReceiptData;
    info.Meta = t.Meta;
    info.Product = t.Product;
    return info;
}

// Refusals by the backend or the store come back as an outcome with a code, while a state that
// went away throws OperationCanceledException. Gone is tested after each wait because the service
// can be disposed meanwhile, although the shared state itself still lives.
core::Task<PurchaseOutcome> RunPurchase(std::shared_ptr<Billing::State> state,
                                        std::shared_ptr<BillingTypes::Product> product, BillingTypes::PurchaseMeta meta) {
    Native::Logger::Log(Billing::Tag, "Initiating purchase for virtual product: " + product->VirtualProductName);
    BillingTransaction t = NewTransaction(*state, product);
    t.Meta = std::move(meta);
    BillingFlowEvent::For("purchase_started", t).Log();
    PurchaseOutcome outcome;
    // The status must be set before InfoOf and the event read the transaction, or both would
    // report the old one. The lambda works on this coroutine's locals by reference and returns a
    // copy of the outcome.
    auto fail = [&](ErrorCode code, Status status, const std::string& why) {
        t.PurchaseStatus = status;
        outcome.code = code;
        outcome.info = InfoOf(t);
        auto event = BillingFlowEvent::For("purchase_failed", t);
        event.errorCode = static_cast<std::int64_t>(code);
        event.custom["reason"] = why;
        event.Log();
        Native::Logger::Log(Billing::Tag, fmt::format("Purchase of {} ended: {} ({})", product->VirtualProductName,
                                                      ToString(status), why));
        return outcome;
    };

    // The backend is asked before the store's purchase starts, so a refusal here ends the call
    // with nothing bought.
    auto preparing = state->wallet->PrepareAsync(t);
    const WalletService::PrepareResult prepared = co_await preparing;
    if (state->Gone()) throw core::OperationCanceledException();
    if (!prepared.IsSuccessful()) co_return fail(prepared.Code, Status::Failed, prepared.DebugMessage);

    auto buying = state->store->Purchase(product, state->AccountId());
    const StoreTransaction bought = co_await buying;
    if (state->Gone()) throw core::OperationCanceledException();
    switch (bought.result) {
    case StoreTransaction::Result::Canceled:
        co_return fail(ErrorCode::ErrorOperationCanceled, Status::Canceled, bought.message);
    case StoreTransaction::Result::AlreadyOwned:
    case StoreTransaction::Result::Failed:
        co_return fail(ErrorCode::ErrorOperationFailed, Status::Failed, bought.message);
    // The store's ids are taken before failing so that the info names the pending payment. The
    // code is the same as for a plain failure; only the Status tells the two apart.
    case StoreTransaction::Result::Pending:
        // The payment is not through; the store reports it when it is (PurchaseUpdated, or at the next start).
        TakeStore(t, bought);
        co_return fail(ErrorCode::ErrorOperationFailed, Status::Pending, "the payment is pending");
    case StoreTransaction::Result::Purchased:
        break;
    }
    TakeStore(t, bought);
    BillingFlowEvent::For("store_purchase_completed", t).Log();

    auto validating = Validate(state, t, Billing::PurchaseValidationAttempts);
    const auto validated = co_await validating;
    if (!validated) throw core::OperationCanceledException();
    switch (validated->Status) {
    case TxStatus::Success:
        t.PurchaseId = validated->Transaction.PurchaseId;
        t.PurchaseStatus = Status::Succeeded;
        outcome.info = InfoOf(t);
        // The store purchase is handed back unfinished. If it were finished here and the app
        // stopped before the caller had the result, the store would no longer count it as open.
        outcome.finish = bought;
        outcome.consume = IsConsumable(t);
        BillingFlowEvent::For("purchase_succeeded", t).Log();
        co_return outcome;
    case TxStatus::Refunded:
        co_return fail(ErrorCode::ErrorOperationFailed, Status::Refunded, "the purchase was refunded");
    case TxStatus::Failure:
    case TxStatus::Expired:
    case TxStatus::InternalError:
        // Left unfinished at the store: it comes back at the next start and is checked again.
        co_return fail(ErrorCode::ErrorOperationFailed, Status::Failed, "the receipt did not validate");
    // Leaves the switch for the background path below. Its 0 attempts make it wait before asking
    // again, as the backend has just failed to answer.
    case TxStatus::Timeout:
        break;
    }
    // Paid, but the backend could not be reached: keep trying in the background; the purchase reaches
    // the pending-purchase callback when it validates.
    DeliverOutsideCall(state, bought, 0).Forget();
    co_return fail(ErrorCode::ErrorNetwork, Status::Waiting, "the validation is retried in the background");
}

core::Task<void> FinishAtStore(std::shared_ptr<Billing::State> state, StoreTransaction transaction, bool consume) {
    auto finishing = state->store->Finish(transaction, consume);
    const bool finished = co_await finishing;
    if (!finished)
        Native::Logger::LogWarning(Billing::Tag, "The store did not take the finish of " + transaction.orderId +
                                                     "; it will be handed out again");
}

core::Task<void> DeliverOutsideCall(std::shared_ptr<Billing::State> state, StoreTransaction transaction,
                                    int attemptsBeforeBackground) {
    if (transaction.result != StoreTransaction::Result::Purchased || transaction.finished) co_return;
    // A token already in the set means another task is delivering this purchase, so the second
    // call returns at once and the callback is not run twice side by side.
    if (!state->delivering.insert(transaction.purchaseToken).second) co_return;
    // Frees the token on every way out, exceptions included; otherwise later deliveries of the
    // purchase would be turned away. It is declared after the insert so that a refused duplicate
    // does not erase the running task's entry.
    struct Done {
        std::shared_ptr<Billing::State> state;
        std::string token;
        ~Done() { state->delivering.erase(token); }
    } done{state, transaction.purchaseToken};

    auto product = state->FindProduct(transaction.storeProductName);
    if (!product) {
        Native::Logger::LogWarning(Billing::Tag, "A store purchase of " + transaction.storeProductName +
                                                     " is not in the catalog; it waits for a catalog that has it");
        co_return;
    }
    BillingTransaction t = NewTransaction(*state, product);
    TakeStore(t, transaction);
    // A paid purchase, whatever ended the call that started it.
    t.PurchaseStatus = Status::Succeeded;
    // Empty here means that the backend has not been asked yet, which sends the loop below
    // straight to its first wait.
    std::optional<WalletService::ValidateResult> validated;
    if (attemptsBeforeBackground > 0) {
        auto validating = Validate(state, t, attemptsBeforeBackground);
        validated = co_await validating;
    }
    // Repeats without a limit on tries while the answer is Timeout. After three attempts up front,
    // which waited 1 s and 2 s, the waits here go on with 4, 8, 16 and then 32 s, because the same
    // transaction keeps the count.
    while (!state->Gone() && (!validated || validated->Status == TxStatus::Timeout)) {
        if (validated) Native::Logger::Log(Billing::Tag, "Validation of " + t.StorePurchaseId + " retried later");
        co_await core::Tasks::Delay(t.NextRetryDelaySeconds(), true, state->life->source.Token());
        auto validating = Validate(state, t, 1);
        validated = co_await validating;
    }
    // Validate returns nothing once the state is gone, so this test also guards the reads of
    // `validated` below.
    if (state->Gone() || !validated) co_return;
    // A purchase that did not validate is left unfinished at the store and the callback is not
    // told.
    if (validated->Status != TxStatus::Success) {
        Native::Logger::LogWarning(Billing::Tag, fmt::format("The store purchase {} did not validate: {}",
                                                             t.StorePurchaseId, ToString(validated->Status)));
        co_return;
    }
    t.PurchaseId = validated->Transaction.PurchaseId;
    Native::Logger::Log(Billing::Tag, "Purchase " + t.StorePurchaseId + " of " + product->VirtualProductName +
                                          " completed outside a purchase call");
    BillingFlowEvent::For("purchase_completed_outside_call", t).Log();
    // The callback runs before the finish: should the app stop between the two, the store still
    // has the purchase as unfinished.
    if (state->onPendingPurchaseSuccess) {
        const auto info = InfoOf(t);
        detail::Guarded(Billing::Tag, [&] { state->onPendingPurchaseSuccess(info); });
    }
    auto finishing = FinishAtStore(state, transaction, IsConsumable(t));
    co_await finishing;
}

core::Task<RestoreOutcome> RunRestore(std::shared_ptr<Billing::State> state) {
    RestoreOutcome outcome;
    // This return comes before Done exists, so a refused second restore does not clear the flag of
    // the one still running.
    if (state->restorePending) {
        outcome.code = ErrorCode::ErrorOperationFailed;
        outcome.message = "Attempt to restore before the previous request finished";
        co_return outcome;
    }
    state->restorePending = true;
    // Clears the flag on each later exit, the cancellation throws included; without it one
    // cancelled restore would block those after it.
    struct Done {
        std::shared_ptr<Billing::State> state;
        ~Done() { state->restorePending = false; }
    } done{state};

    auto querying = state->store->QueryPurchases();
    const auto purchases = co_await querying;
    if (state->Gone()) throw core::OperationCanceledException();
    Native::Logger::Log(Billing::Tag, fmt::format("Validating {} restored purchases", purchases.size()));
    for (const auto& purchase : purchases) {
        // Pending, canceled and failed entries are passed over, as there is no completed payment
        // to validate.
        if (purchase.result != StoreTransaction::Result::Purchased) continue;
        if (!purchase.finished) {
            // Paid and never finished by the app: a purchase the game has not had yet.
            auto delivering = DeliverOutsideCall(state, purchase, Billing::RestoreValidationAttempts);
            co_await delivering;
            if (state->Gone()) throw core::OperationCanceledException();
            continue;
        }
        // From here the purchase was already finished once, so it is only validated again as
        // Restored: no pending-purchase callback and no second finish.
        auto product = state->FindProduct(purchase.storeProductName);
        if (!product) continue;
        BillingTransaction t = NewTransaction(*state, product);
        TakeStore(t, purchase);
        t.PurchaseStatus = Status::Restored;
        auto validating = Validate(state, t, Billing::RestoreValidationAttempts);
        const auto validated = co_await validating;
        if (!validated) throw core::OperationCanceledException();
        // One purchase that fails is logged and the loop goes on; the outcome's code is not
        // touched by it.
        if (validated->Status != TxStatus::Success)
            Native::Logger::LogWarning(Billing::Tag, fmt::format("Restore of {} did not validate: {}",
                                                                 purchase.orderId, ToString(validated->Status)));
    }
    // The wallet is fetched after the validations so that the answer can include what they
    // changed. A failed fetch is reported as a failed restore even when each purchase validated.
    auto fetching = state->wallet->FetchAsync(false);
    const auto fetched = co_await fetching;
    if (state->Gone()) throw core::OperationCanceledException();
    if (!fetched.IsSuccessful()) {
        outcome.code = ErrorCode::ErrorOperationFailed;
        outcome.message = "Failed to restore purchases";
    }
    co_return outcome;
}

} // namespace billingflow
} // namespace Sondel
