#include "economy/inventory/InventoryService.h"

#include <algorithm>
#include <cctype>

#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/currency/EconomyPlacements.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace economy {
namespace {

using foundation::CurrencyID;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename T> std::shared_ptr<board::BoosterDataBase> Copy(T record) {
    return std::make_shared<T>(std::move(record));
}

} // namespace

void InventoryService::Construct(std::shared_ptr<core::DiContainer> container,
                                 core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    gateway_ = gateway.Ptr();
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
    return gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
}

void InventoryService::Initialize() {
    pending_ = TryGivePendingItems();
}

void InventoryService::Dispose() {
    lifetime_.Cancel();
    if (billing_ && purchaseHandle_) billing_->OnPurchaseComplete().Remove(purchaseHandle_);
    billing_.reset();
    purchaseHandle_ = 0;
}

core::Task<void> InventoryService::TryGivePendingItems() {
    if (_isListeningForPurchase) co_return;
    _isListeningForPurchase = true;
    const auto token = lifetime_.Token();
    std::shared_ptr<framework::billing::IBillingProvider> billing;
    while (true) {
        auto gateway = Gateway();
        billing = gateway ? gateway->Services().Billing() : nullptr;
        if (billing && billing->IsReady()) break;
        auto frame = core::Tasks::NextFrame(token);
        try {
            co_await frame;
        } catch (const core::OperationCanceledException&) {
            co_return;
        }
    }
    billing_ = billing;
    purchaseHandle_ = billing->OnPurchaseComplete().Add(
        [this](const framework::billing::PurchaseData& purchase, bool isFromInit) {
            OnPurchaseCompleted(purchase, isFromInit);
        });
}

void InventoryService::OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) {
    if (purchaseData.status != framework::billing::KorvelPurchaseStatus::Succeeded || !isFromInit) return;
    core::Log::Info("Giving items from init sequence!");
    GiveProductItems(purchaseData.Product);
}

void InventoryService::GiveProductItems(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) {
    const auto rewards = GetRewardsForProduct(iapProduct);
    if (!rewards) return;
    for (const auto& reward : *rewards)
        GiveRewardSilent(reward);
}

std::optional<std::vector<foundation::RewardData>>
InventoryService::GetRewardsForProduct(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) const {
    if (!iapProduct) {
        core::Log::Warning("IAP product is null!");
        return std::nullopt;
    }
    std::vector<foundation::RewardData> rewards;
    if (const auto* items = iapProduct->GetItems()) {
        for (const auto& [name, count] : *items) {
            if (name == "RemovesAds") continue;
            rewards.push_back({GetTypeFromIAPItemName(name), count});
        }
    }
    return rewards;
}

void InventoryService::GiveRewardSilent(const foundation::RewardData& reward) {
    auto currency = GetCurrencyByType(reward.currencyType);
    if (!currency) return;
    currency->AddCurrency(static_cast<double>(reward.amount), false, false, placement::InventoryService);
}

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
