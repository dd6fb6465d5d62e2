#pragma once
// Turns rewards and bought products into currency: maps a product's items to currencies, grants a
// reward silently or with one flying piece, grants the purchases that billing completed outside a
// purchase call (kept for it by the app's PurchaseGrantInbox; every other purchase is granted by the
// screen that started it), and finds the booster settings and booster currencies by booster type.
// Placement "inventory_service" for all of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoosterType.h"
#include "board/boosters/BoosterData.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Task.h"
#include "billing/IBillingProduct.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "economy/inventory/PurchaseGrantInbox.h"
#include "foundation/config/RewardSettings.h"
#include "foundation/save/SaveService.h"
#include "foundation/scenes/SceneService.h"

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
} // namespace framework::billing

namespace economy {

class UserDataCurrencyScriptable;

class InventoryService : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    // Save file key of the purchases granted last (newest last), so that a report billing repeats
    // after a kill is not granted twice.
    static constexpr const char* GrantedPurchasesKey = "Korvel.InventoryService.GrantedPurchases";
    static constexpr std::size_t GrantedPurchasesKept = 32;

    void Construct(std::shared_ptr<core::DiContainer> container,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway,
                   core::Optional<PurchaseGrantInbox> inbox, core::Optional<foundation::SaveService> saveService,
                   core::Optional<foundation::SceneService> sceneService);
    // Once the player's profile is loaded (the first game scene has started), takes over the purchases
    // the inbox holds and each later one, granting them at once. Earlier, a grant would be overwritten
    // by the profile's load (and a guest's stored copy by the empty profile).
    void Initialize() override;
    void Dispose() override;

    void GiveProductItems(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct);
    // The screen that started a purchase has granted the product: the inbox lets the purchase go and
    // the save file is written at once (billing has already forgotten it). Every screen that grants a
    // purchase it started calls this (the purchase popup does); a purchase that no screen claimed in
    // its run is granted from its items at the next start.
    void OnPurchaseGranted(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct);
    // The product's items but "RemovesAds", as (currency of the lower-cased name, count) in the
    // items' order; none (with a warning) without a product.
    std::optional<std::vector<foundation::RewardData>>
    GetRewardsForProduct(const std::shared_ptr<framework::billing::IBillingProduct>& iapProduct) const;
    static std::vector<foundation::RewardData> GetRewardsForItems(const framework::billing::ProductItems& items);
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
    // Grants one purchase of the inbox and writes the save file at once; true when it is done with.
    bool GivePendingPurchase(const PendingPurchase& purchase);
    // Notes the purchase among the last granted ones and writes the save file.
    void SaveGrant(const std::string& purchaseId, const std::string& what);
    std::shared_ptr<framework::IKorvelFrameworkGateway> Gateway() const;

    std::shared_ptr<UserDataCurrencyScriptable> _gemCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _hintCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _arrowCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _hammerCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _skipCurrency;
    std::shared_ptr<UserDataCurrencyScriptable> _targetCurrency;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<PurchaseGrantInbox> inbox_;
    std::shared_ptr<foundation::SaveService> saveService_;
    std::weak_ptr<foundation::SceneService> sceneService_;
    bool _isListeningForPurchase = false;
    core::Task<void> pending_;
};

} // namespace economy
