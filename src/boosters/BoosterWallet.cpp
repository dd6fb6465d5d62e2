/*
 * Puts the inventory's currencies, the booster configuration and the store behind one object for
 * the boosters and hint buttons. The inventory, the store and the target row may each be null, and
 * the calls cope with that: counts read 0, additions and spending do nothing, settings fall back
 * to defaults. Amounts are looked up in the inventory at each call, not cached, and changes of the
 * hint currency are passed on through hintCountChanged_.
 */
#include "boosters/BoosterWallet.h"

#include <cmath>

#include "board/TargetWordDemonstrator.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/inventory/InventoryService.h"

namespace boosters {

namespace {

// The arrow needs its own record type, or the cast in ArrowCount would find no arrow settings in
// the defaults.
std::shared_ptr<board::BoosterDataBase> Defaults(board::BoosterType type) {
    if (type == board::BoosterType::Arrow) return std::make_shared<board::ArrowBoosterData>();
    return std::make_shared<board::BoosterDataBase>();
}

} // namespace

BoosterWallet::BoosterWallet(std::shared_ptr<economy::InventoryService> inventory,
                             std::shared_ptr<IBoosterStore> store,
                             std::shared_ptr<board::TargetWordDemonstrator> targetRow)
    : inventory_(std::move(inventory)), store_(std::move(store)), targetRow_(std::move(targetRow)) {
    if (auto* hints = Currency(board::BoosterType::Hint)) {
        hintSubscriptions_ += hints->OnVisibleCurrencyUpdate.Add([this](double, bool) { hintCountChanged_.Invoke(); });
        hintSubscriptions_ += hints->OnRealCurrencyUpdate.Add([this](double) { hintCountChanged_.Invoke(); });
    }
}

economy::CurrencyScriptable* BoosterWallet::Currency(board::BoosterType type) const {
    return inventory_ ? inventory_->GetBoosterCurrencyByBoosterType(type).get() : nullptr;
}

economy::CurrencyScriptable* BoosterWallet::Gems() const {
    return inventory_ ? inventory_->GetCurrencyByType(foundation::CurrencyID::GemID).get() : nullptr;
}

std::int32_t BoosterWallet::Count(board::BoosterType type) const {
    auto* currency = Currency(type);
    // The currency holds a fractional amount: 2.6 counts as 3, where a plain cast would give 2.
    return currency ? static_cast<std::int32_t>(std::lround(currency->Currency())) : 0;
}

std::int32_t BoosterWallet::GemCount() const {
    auto* gems = Gems();
    return gems ? static_cast<std::int32_t>(std::lround(gems->Currency())) : 0;
}

void BoosterWallet::Add(board::BoosterType type, double amount, const std::string& placement) {
    if (auto* currency = Currency(type)) currency->AddCurrency(amount, false, false, placement);
}

void BoosterWallet::SpendGems(std::int32_t amount, const std::string& placement) {
    if (auto* gems = Gems()) gems->AddCurrency(-amount, false, false, placement);
}

std::shared_ptr<board::BoosterDataBase> BoosterWallet::Settings(board::BoosterType type) const {
    auto data = inventory_ ? inventory_->GetBoosterConfigDataByBoosterType(type) : nullptr;
    return data ? data : Defaults(type);
}

std::int32_t BoosterWallet::ArrowCount() const {
    auto data = std::dynamic_pointer_cast<board::ArrowBoosterData>(Settings(board::BoosterType::Arrow));
    // Settings falls back to an arrow record, so null here means that the configured one is not of
    // the arrow's type.
    return data ? data->arrowCount : board::ArrowBoosterData{}.arrowCount;
}

std::int32_t BoosterWallet::OneHintPriceInGem() const {
    return Settings(board::BoosterType::Hint)->oneBoosterPriceInGem;
}

bool BoosterWallet::CanDeliverHint() const {
    // Without a row, or before it has a target word, the answer is yes; after that some letter
    // must still be left to find.
    return targetRow_ && !targetRow_->TargetWord().empty() ? !targetRow_->LettersToFind().empty() : true;
}

core::Task<bool> BoosterWallet::ShowStore(board::BoosterType offer) {
    if (!store_) {
        core::Log::Warning("No store in this scene: nothing bought");
        co_return false;
    }
    const bool bought = co_await store_->ShowStore(offer);
    co_return bought;
}

} // namespace boosters
