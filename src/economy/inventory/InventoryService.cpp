/*
 * Puts bought and rewarded items into the player's currencies, and finds the currency and config
 * record behind each booster. Purchases kept by the inbox arrive through a receiver that is set
 * once the profile is loaded, and GivePendingPurchase gives and records them in one go. For other
 * purchases the two halves are separate: GiveProductItems gives, OnPurchaseGranted records. Both
 * routes end in SaveGrant, which keeps a list of granted purchase ids in the save and writes the
 * file; that list is what stops a second grant. Construct has to run before Initialize, which
 * relies on the inbox and scene service it stores.
 */
#include "economy/inventory/InventoryService.h"

#include <algorithm>
#include <cctype>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/currency/EconomyPlacements.h"
#include "economy/inventory/PurchaseGrantInbox.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/save/SaveService.h"
#include "foundation/scenes/SceneService.h"
#include "core/tasks/Waits.h"

namespace economy {
namespace {

using foundation::CurrencyID;

std::string Lower(std::string text) {
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// T is the record's own type, so the copy keeps all its fields although the caller gets a pointer
// to the base.
template <typename T> std::shared_ptr<board::BoosterDataBase> Copy(T record) {
    return std::make_shared<T>(std::move(record));
}

} // namespace

void InventoryService::Construct(std::shared_ptr<core::DiContainer> container,
                                 core::Optional<framework::IKorvelFrameworkGateway> gateway,
                                 core::Optional<PurchaseGrantInbox> inbox,
                                 core::Optional<foundation::SaveService> saveService,
                                 core::Optional<foundation::SceneService> sceneService) {
    gateway_ = gateway.Ptr();
    inbox_ = inbox.Ptr();
    saveService_ = saveService.Ptr();
    sceneService_ = sceneService.Ptr();
    // Without a container the currencies stay null, and the giving methods then return without
    // doing anything.
    if (!container) return;
    auto find = [&container](CurrencyID id) { return container->TryResolve<UserDataCurrencyScriptable>(id); };
    _gemCurrency = find(CurrencyID::GemID);
    _hintCurrency = find(CurrencyID::HintID);
    _arrowCurrency = find(CurrencyID::ArrowID);
    _hammerCurrency = find(CurrencyID::HammerID);
    _skipCurrency = find(CurrencyID::SkipID);
    _targetCurrency = find(CurrencyID::TargetID);
}

std::shared_ptr<framework::IKorvelFrameworkGateway> InventoryService::Gateway() const {
    // The injected gateway wins; the global wrapper is asked anew on each call when none was
    // injected.
    return gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
}

void InventoryService::Initialize() {
    // The task is kept rather than awaited, so Initialize does not hold up start-up while the
    // profile loads.
    pending_ = TryGivePendingItems();
}

void InventoryService::Dispose() {
    // The receiver holds a bare pointer to this service, so the inbox must let go of it before the
    // service goes away.
    if (inbox_ && _isListeningForPurchase) inbox_->SetReceiver({});
}

// The inbox has kept these since billing reported them (often before this scene existed). They are
// paid for, so they do not wait for billing to be ready, only for the profile they go into.
core::Task<void> InventoryService::TryGivePendingItems() {
    if (_isListeningForPurchase) co_return;
    if (!inbox_) {
        core::Log::Warning("InventoryService: no purchase inbox is bound; purchases completed at start are not granted");
        co_return;
    }
    // Set before the wait, not after it, so that a second call made while the first is still
    // waiting returns at once.
    _isListeningForPurchase = true;
    if (!sceneService_.expired()) {
        // The scene service opens the first game scene only after the game loader has read the profile.
        // Held weakly: the scene service reaches much of the scene, which must not wait for this.
        std::function<bool()> profileLoaded = [scenes = sceneService_] {
            auto service = scenes.lock();
            // A scene service that is gone counts as ready; otherwise the wait would have nothing
            // left to end it but cancellation.
            return !service || service->IsSceneActivated();
        };
        const auto lifetime = LifetimeToken();
        auto wait = core::Tasks::WaitUntil(profileLoaded, lifetime);
        try {
            co_await wait;
        } catch (const core::OperationCanceledException&) {
            // The service's lifetime ended during the wait: leave without setting a receiver that
            // would point to it.
            co_return;
        }
    }
    inbox_->SetReceiver([this](const PendingPurchase& purchase) { return GivePendingPurchase(purchase); });
}

// Gives one kept purchase unless its id is already in the saved list. A repeat returns true just
// as a fresh grant does, so the inbox sees no difference. A purchase without an id cannot be
// recognised as a repeat and is given each time it is handed in.
bool InventoryService::GivePendingPurchase(const PendingPurchase& purchase) {
    std::vector<std::string> granted;
    if (saveService_) granted = saveService_->Get<std::vector<std::string>>(GrantedPurchasesKey, {});
    if (!purchase.purchaseId.empty() &&
        std::find(granted.begin(), granted.end(), purchase.purchaseId) != granted.end()) {
        core::Log::InfoF("InventoryService: purchase {} was granted before; it is not granted again", purchase.purchaseId);
        return true;
    }
    core::Log::Info("Giving items from init sequence!");
    for (const auto& reward : GetRewardsForItems(purchase.items))
        GiveRewardSilent(reward);
    // Recorded after the rewards are given, so a purchase is not marked as granted while its items
    // are still to come.
    SaveGrant(purchase.purchaseId, purchase.productId);
    return true;
}

// Gives no items, only records. The product's entry is claimed from the inbox to learn the
// purchase id; if there is none, the id stays empty and SaveGrant just writes the save file.
void InventoryService::OnPurchaseGranted(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) {
    if (!iapProduct) return;
    std::string purchaseId;
    if (inbox_)
        if (auto claimed = inbox_->Claim(iapProduct->GetId())) purchaseId = claimed->purchaseId;
    SaveGrant(purchaseId, iapProduct->GetId());
}

void InventoryService::SaveGrant(const std::string& purchaseId, const std::string& what) {
    if (!saveService_) return;
    if (!purchaseId.empty()) {
        auto granted = saveService_->Get<std::vector<std::string>>(GrantedPurchasesKey, {});
        granted.push_back(purchaseId);
        // New ids go to the back, so the oldest are cut from the front. If the limit were 3,
        // adding d to a, b, c would leave b, c, d. The limit is therefore also how far back a
        // repeated purchase is recognised.
        if (granted.size() > GrantedPurchasesKept)
            granted.erase(granted.begin(), granted.end() - static_cast<std::ptrdiff_t>(GrantedPurchasesKept));
        // Has to come before the write below, which is meant to carry the new id to the disk.
        saveService_->Set(GrantedPurchasesKey, granted);
    }
    // Billing has forgotten the purchase: the grant goes to the disk now, not at the next pause.
    if (!saveService_->Write())
        core::Log::ErrorF("InventoryService: the save file could not be written after granting {}", what);
}

void InventoryService::GiveProductItems(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) {
    const auto rewards = GetRewardsForProduct(iapProduct);
    if (!rewards) return;
    for (const auto& reward : *rewards)
        GiveRewardSilent(reward);
}

// A null product gives nullopt, while a product without an item list gives an empty list, so
// callers can tell a missing product from one that holds nothing to give.
std::optional<std::vector<foundation::RewardData>>
InventoryService::GetRewardsForProduct(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) const {
    if (!iapProduct) {
        core::Log::Warning("IAP product is null!");
        return std::nullopt;
    }
    if (const auto* items = iapProduct->GetItems()) return GetRewardsForItems(*items);
    return std::vector<foundation::RewardData>{};
}

// Turns item names and counts into rewards, in the order the items are iterated. Gem 100,
// RemovesAds 1 and Hint 3 become two rewards: 100 gems and 3 hints.
std::vector<foundation::RewardData> InventoryService::GetRewardsForItems(const framework::billing::ProductItems& items) {
    std::vector<foundation::RewardData> rewards;
    for (const auto& [name, count] : items) {
        // Skipped before the name is mapped: it is not a currency, and the mapping turns names it
        // does not know into gems.
        if (name == "RemovesAds") continue;
        rewards.push_back({GetTypeFromIAPItemName(name), count});
    }
    return rewards;
}

void InventoryService::GiveRewardSilent(const foundation::RewardData& reward) {
    auto currency = GetCurrencyByType(reward.currencyType);
    if (!currency) return;
    currency->AddCurrency(static_cast<double>(reward.amount), false, false, placement::InventoryService);
}

// Unlike GiveRewardSilent, passes on a starting place and movement settings: the sender's
// transform if there is one, otherwise the point (0, 0). The settings are moved in both branches,
// which is fine because only one of them runs.
void InventoryService::GiveReward(const foundation::RewardData& reward, engine::Transform* senderPosition,
                                  std::optional<DistortedMovementSettings> settings, bool isFake) {
    auto currency = GetCurrencyByType(reward.currencyType);
    if (!currency) return;
    const auto amount = static_cast<double>(reward.amount);
    if (senderPosition)
        currency->AddCurrency(amount, *senderPosition, std::move(settings), {}, 1, isFake, placement::InventoryService);
    else
        currency->AddCurrency(amount, engine::Vector2{0, 0}, std::move(settings), {}, 1, isFake,
                              placement::InventoryService);
}

// Upper and lower case do not matter: "HINT" and "hint" both give HintID. A name that matches
// nothing, such as "coins", falls through to GemID, so a new kind of item needs its own line here.
CurrencyID InventoryService::GetTypeFromIAPItemName(const std::string& name) {
    const std::string lower = Lower(name);
    if (lower == "gem") return CurrencyID::GemID;
    if (lower == "hint") return CurrencyID::HintID;
    if (lower == "hammer") return CurrencyID::HammerID;
    if (lower == "skip") return CurrencyID::SkipID;
    if (lower == "arrow") return CurrencyID::ArrowID;
    if (lower == "target") return CurrencyID::TargetID;
    return CurrencyID::GemID;
}

// Null can mean two things: a type not listed here, which is logged, or a listed currency that
// Construct did not find, which is returned without a warning.
std::shared_ptr<UserDataCurrencyScriptable> InventoryService::GetCurrencyByType(CurrencyID currencyType) const {
    switch (currencyType) {
    case CurrencyID::GemID: return _gemCurrency;
    case CurrencyID::HintID: return _hintCurrency;
    case CurrencyID::HammerID: return _hammerCurrency;
    case CurrencyID::ArrowID: return _arrowCurrency;
    case CurrencyID::TargetID: return _targetCurrency;
    case CurrencyID::SkipID: return _skipCurrency;
    default: break;
    }
    core::Log::Warning("Booster currency not found!");
    return nullptr;
}

std::shared_ptr<board::BoosterDataBase>
InventoryService::GetBoosterConfigDataByBoosterType(board::BoosterType boosterType) const {
    // The configs are read on each call rather than kept, so the answer follows whatever the
    // wrapper holds at that moment. The caller gets a copy and can change it without touching the
    // config.
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    auto data = configs ? configs->Data() : nullptr;
    if (data) {
        switch (boosterType) {
        case board::BoosterType::Arrow: return Copy(data->ArrowBoosterData());
        case board::BoosterType::Hammer: return Copy(data->HammerBoosterData());
        case board::BoosterType::Hint: return Copy(data->HintBoosterData());
        case board::BoosterType::Skip: return Copy(data->SkipBoosterData());
        case board::BoosterType::Target: return Copy(data->TargetBoosterData());
        }
    }
    core::Log::Warning("Booster config data not found!");
    return nullptr;
}

std::shared_ptr<UserDataCurrencyScriptable>
InventoryService::GetBoosterCurrencyByBoosterType(board::BoosterType boosterType) const {
    // There is no default case, so a value outside the listed boosters drops to the warning below.
    // A new booster needs a case here and in the config lookup above.
    switch (boosterType) {
    case board::BoosterType::Arrow: return _arrowCurrency;
    case board::BoosterType::Hammer: return _hammerCurrency;
    case board::BoosterType::Hint: return _hintCurrency;
    case board::BoosterType::Skip: return _skipCurrency;
    case board::BoosterType::Target: return _targetCurrency;
    }
    core::Log::Warning("Booster currency not found!");
    return nullptr;
}

} // namespace economy
