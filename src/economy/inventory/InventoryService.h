#pragma once
// Turns rewards and bought products into currency: maps a product's items to currencies, grants a
// reward silently or with one flying piece, grants the purchases that billing replays while it
// starts up (every other purchase is granted by the screen that started it), and finds the booster
// settings and booster currencies by booster type. Placement "inventory_service" for all of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoosterType.h"
#include "board/boosters/BoosterData.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "foundation/config/RewardSettings.h"

namespace core {
class DiContainer;
}
namespace engine {
class Transform;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace framework::billing {
class IBillingProduct;
class IBillingProvider;
struct PurchaseData;
} // namespace framework::billing

namespace economy {

class UserDataCurrencyScriptable;

class InventoryService : public core::IInitializable, public core::IDisposable {
public:
    void Construct(std::shared_ptr<core::DiContainer> container,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);
    // Starts listening for the purchases billing replays at start-up, once billing is ready.
    void Initialize() override;
    void Dispose() override;

    void GiveProductItems(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct);
    // The product's items but "RemovesAds", as (currency of the lower-cased name, count) in the
    // items' order; none (with a warning) without a product.
    std::optional<std::vector<foundation::RewardData>>
    GetRewardsForProduct(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) const;
    void GiveRewardSilent(const foundation::RewardData& reward);
    // One piece carries the whole reward from the sender (none: the centre of the root canvas).
    void GiveReward(const foundation::RewardData& reward, engine::Transform* senderPosition = nullptr,
                    std::optional<DistortedMovementSettings> distortedMovementSetting = {}, bool isFake = false);

    // "gem", "hint", "hammer", "skip", "arrow", "target" in any letter case; anything else is gems.
    static foundation::CurrencyID GetTypeFromIAPItemName(const std::string& name);
    // Gems, hints and the four boosters; any other id is null, with the warning "Booster currency
    // not found!".
    std::shared_ptr<UserDataCurrencyScriptable> GetCurrencyByType(foundation::CurrencyID currencyType) const;
    // The booster's record of the game configuration; null ("Booster config data not found!") for
    // any other type.
    std::shared_ptr<board::BoosterDataBase> GetBoosterConfigDataByBoosterType(board::BoosterType boosterType) const;
    std::shared_ptr<UserDataCurrencyScriptable> GetBoosterCurrencyByBoosterType(board::BoosterType boosterType) const;

    bool IsListeningForPurchase() const { return _isListeningForPurchase; }

private:
    core::Task<void> TryGivePendingItems();
    void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit);
    std::shared_ptr<framework::IKorvelFrameworkGateway> Gateway() const;

    std::shared_ptr<UserDataCurrencyScriptable> _gemCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _hintCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _arrowCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _hammerCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _skipCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _targetCurrency;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    bool _isListeningForPurchase = false;
    core::CancellationTokenSource lifetime_;
    core::Task<void> pending_;
    // The billing service listened to, and the handle there.
    std::shared_ptr<framework::billing::IBillingProvider> billing_;
    core::EventHandle purchaseHandle_ = 0;
};

} // namespace economy
