/*
 * Lets coroutines await the store SDK's callback-style billing calls, and computes item totals
 * from the SDK's lists. An operation first waits for the single slot, then starts the SDK call
 * with callbacks that complete a task, and frees the slot when its coroutine ends. State sits in a
 * shared block that each operation holds, so destroying the wallet does not pull it away from a
 * running call. The plain getters read at once and take no slot, so they show the data of the last
 * refresh.
 */
#include "billing/Wallet.h"

#include <fmt/format.h>

#include "billing/BillingException.h"
#include "billing/sdk/OneSlotSemaphore.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/logging/KorvelLog.h"

namespace framework::billing {

using Sondel::BillingTypes;

// Shared with the operations in flight, which may outlive the wallet.
struct Wallet::Shared {
    std::shared_ptr<IBillingAdapter> billing;
    std::shared_ptr<IBillingExceptionHandler> exceptionHandler;
    // Added to only by CreditPlatformIndependentItems. InventoryOf counts these balances,
    // ConsumedOf does not.
    ItemMap platformIndependentItemBalances;
    Sondel::OneSlotSemaphore operationSemaphore;

    // The failure of an SDK error; a code the handler refuses still ends the operation.
    std::exception_ptr Failure(BillingTypes::ErrorCode code, const std::string& message) const {
        // Create may throw instead of returning an exception. That must not escape from an SDK
        // callback, where the waiting task would never be told, so a general billing exception
        // takes its place.
        try {
            return exceptionHandler->Create(code, message);
        } catch (const std::exception&) {
            return std::make_exception_ptr(BillingOtherException(message));
        }
    }
};

namespace {

// Everything after the wait runs under a guard that releases the slot exactly once.
struct Slot {
    // Construct this only after WaitAsync has finished, or it would release a slot that was never
    // taken. The pointer keeps the semaphore alive until the destructor has run.
    std::shared_ptr<Wallet::Shared> shared;
    ~Slot() { shared->operationSemaphore.Release(); }
};

using Extract = std::uint32_t (*)(const BillingTypes::Consumable::Item&);

// Adds up one count per item name over all consumables. Zero counts are skipped, so they create no
// entry: with Left, 5 coins of which 2 are used plus 3 of which 3 are used give coins = 3.
void ExtractItems(const std::vector<BillingTypes::Consumable>& consumables, Extract count, ItemMap& into) {
    for (const auto& consumable : consumables)
        for (const auto& item : consumable.Items) {
            const std::uint32_t n = count(item);
            if (n != 0) into[item.Name] += n;
        }
}

// An item used more than it holds has nothing left (not the unsigned wrap-around).
std::uint32_t Left(const BillingTypes::Consumable::Item& item) {
    // With amount 5 and used 7 the plain subtraction would give 4294967294.
    return item.Amount > item.Used ? item.Amount - item.Used : 0;
}
std::uint32_t Used(const BillingTypes::Consumable::Item& item) {
    return item.Used;
}

// The block is passed by value so that the coroutine owns a share of it across its waits. The
// starter is a plain function pointer, so it has no captures that could dangle.
core::Task<void> AwaitBillingCall(std::shared_ptr<Wallet::Shared> shared,
                        void (*start)(IBillingAdapter&, Sondel::Billing::SuccessCallback, Sondel::Billing::ErrorCallback)) {
    co_await shared->operationSemaphore.WaitAsync();
    Slot slot{shared};
    core::Task<void> waiting;
    {
        // The source lives in the callbacks only: callbacks dropped without a call end the wait.
        core::TaskCompletionSource<void> done;
        // Taken before the start, because a callback may already run inside that call and the
        // source is gone after this block.
        waiting = done.task();
        start(
            *shared->billing, [done]() mutable { done.TrySetResult(); },
            [done, shared](BillingTypes::ErrorCode code, const std::string& message) mutable {
                done.TrySetException(shared->Failure(code, message));
            });
    }
    // Must stay outside the block above: a source still alive here would keep the wait open even
    // after the SDK had dropped both callbacks.
    co_await waiting;
}

void StartRefreshPurchases(IBillingAdapter& b, Sondel::Billing::SuccessCallback ok, Sondel::Billing::ErrorCallback e) {
    b.RefreshPurchases(true, std::move(ok), std::move(e));
}

void StartRefreshCatalog(IBillingAdapter& b, Sondel::Billing::SuccessCallback ok, Sondel::Billing::ErrorCallback e) {
    b.RefreshCatalog(std::move(ok), std::move(e));
}

// Credited items are added on top of what the store items have left: 3 coins left and 10 credited
// give 13.
ItemMap InventoryOf(const Wallet::Shared& shared) {
    ItemMap items;
    ExtractItems(shared.billing->GetConsumables(), &Left, items);
    for (const auto& [name, amount] : shared.platformIndependentItemBalances)
        items[name] += amount;
    return items;
}

// Reads both lists, because a consumable that is still owned may be partly used already.
ItemMap ConsumedOf(const Wallet::Shared& shared) {
    ItemMap items;
    ExtractItems(shared.billing->GetUsedConsumables(), &Used, items);
    ExtractItems(shared.billing->GetConsumables(), &Used, items);
    return items;
}

// Both refreshes, each serialised by itself, then the map.
core::Task<ItemMap> AfterRefresh(std::shared_ptr<Wallet::Shared> shared, ItemMap (*read)(const Wallet::Shared&)) {
    // The slot is free between the two calls, so another operation may run there. Holding it
    // across both would block forever, since each call waits for the slot itself. If the first
    // refresh fails, its exception ends the task and the second is not started.
    co_await AwaitBillingCall(shared, &StartRefreshPurchases);
    co_await AwaitBillingCall(shared, &StartRefreshCatalog);
    co_return read(*shared);
}

} // namespace

Wallet::Wallet(std::shared_ptr<IBillingAdapter> billing, std::shared_ptr<IBillingExceptionHandler> exceptionHandler)
    : shared_(std::make_shared<Shared>()) {
    shared_->billing = std::move(billing);
    shared_->exceptionHandler = std::move(exceptionHandler);
}

core::Task<std::optional<ItemMap>> Wallet::Consume(std::string virtualProductName) {
    // Copied before the first wait; the code after it uses this copy and not the wallet, which may
    // be gone by then.
    auto shared = shared_;
    co_await shared->operationSemaphore.WaitAsync();
    Slot slot{shared};
    // Searched only once the slot is held, since an earlier operation may have changed the list.
    // The pointer leads into the SDK's own vector, so it is used before the next wait and not
    // after it.
    const BillingTypes::Consumable* found = nullptr;
    for (const auto& consumable : shared->billing->GetConsumables())
        if (consumable.VirtualProductName == virtualProductName) {
            found = &consumable;
            break;
        }
    if (!found) {
        KorvelLog::LogError("BillingService",
                            "No consumable has been found from target product (" + virtualProductName + ")!");
        co_return std::nullopt;
    }
    core::Task<std::optional<ItemMap>> waiting;
    {
        core::TaskCompletionSource<std::optional<ItemMap>> done;
        waiting = done.task();
        // An SDK error becomes an empty result here, and its code and message are dropped. The
        // overload by item name throws instead.
        shared->billing->Consume(
            *found, [done](const ItemMap& items) mutable { done.TrySetResult(items); },
            [done](BillingTypes::ErrorCode, const std::string&) mutable { done.TrySetResult(std::nullopt); });
    }
    auto result = co_await waiting;
    co_return result;
}

core::Task<ItemMap> Wallet::Consume(std::string item, std::uint32_t count) {
    auto shared = shared_;
    co_await shared->operationSemaphore.WaitAsync();
    Slot slot{shared};
    core::Task<ItemMap> waiting;
    {
        core::TaskCompletionSource<ItemMap> done;
        waiting = done.task();
        // Name and count go to the SDK as given, zero included; nothing is checked against the
        // inventory first.
        shared->billing->Consume(
            std::move(item), count, [done](const ItemMap& items) mutable { done.TrySetResult(items); },
            [done, shared](BillingTypes::ErrorCode code, const std::string& message) mutable {
                done.TrySetException(shared->Failure(code, message));
            });
    }
    auto result = co_await waiting;
    co_return result;
}

core::Task<void> Wallet::RefreshPurchases() {
    // Not a coroutine itself: the shared block is handed over by value, so the returned task does
    // not depend on the wallet.
    return AwaitBillingCall(shared_, &StartRefreshPurchases);
}

core::Task<void> Wallet::RefreshCatalog() {
    return AwaitBillingCall(shared_, &StartRefreshCatalog);
}

ItemMap Wallet::GetInventory() {
    return InventoryOf(*shared_);
}

ItemMap Wallet::GetConsumedItems() {
    return ConsumedOf(*shared_);
}

core::Task<ItemMap> Wallet::GetInventorySafe() {
    // Completes both refreshes before the totals are read, so a failed refresh gives an exception
    // and not old numbers.
    return AfterRefresh(shared_, &InventoryOf);
}

core::Task<ItemMap> Wallet::GetConsumedItemsSafe() {
    return AfterRefresh(shared_, &ConsumedOf);
}

const std::vector<BillingTypes::Subscription>& Wallet::GetSubscriptions() const {
    return shared_->billing->GetSubscriptions();
}
const std::vector<BillingTypes::Consumable>& Wallet::GetConsumables() const {
    return shared_->billing->GetConsumables();
}
const std::vector<BillingTypes::Consumable>& Wallet::GetUsedConsumables() const {
    return shared_->billing->GetUsedConsumables();
}
const std::vector<BillingTypes::NonConsumable>& Wallet::GetNonConsumables() const {
    return shared_->billing->GetNonConsumables();
}

void Wallet::CreditPlatformIndependentItems(const std::optional<ItemMap>& itemsToCredit) {
    // None means there is nothing to credit and is not an error.
    if (!itemsToCredit) return;
    for (const auto& [name, amount] : *itemsToCredit) {
        // A new name starts at 0. The reference makes the addition change the stored balance:
        // crediting 10 and then 5 gives 15. Repeated credits add up, so the caller must credit
        // each purchase once.
        auto& balance = shared_->platformIndependentItemBalances[name];
        balance += amount;
        KorvelLog::Log(TAG, fmt::format("Credited platform-independent item: {}, Amount: {}. New balance: {}", name,
                                        amount, balance));
    }
}

} // namespace framework::billing
