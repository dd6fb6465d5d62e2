#pragma once
// Offers a few boosters of one kind for a rewarded ad, or for one booster's gem price when the economy
// spends gems and the player has enough. It reports whether it granted them once it has gone
// (BoosterUseAttemptSignal), however it was closed.
#include <memory>
#include <string>
#include <vector>

#include "board/BoosterType.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace economy {
class InventoryService;
}
namespace ui {
class PopupService;
}

namespace store {

class FreeBoosterOfferPopup : public ui::BasePopup {
public:
    static constexpr const char* TweenID = "freeBoosterPopup";
    static constexpr const char* RewardedPlacementId = "RewardVideo.FreeBoosterPopup";
    static constexpr const char* Placement = "free_booster_offer_popup";

    struct BoosterTypeDetails {
        board::BoosterType boosterType = board::BoosterType::Arrow;
        engine::ObjectRef<engine::GameObject> boosterVisual;
    };

    engine::ObjectRef<engine::GameObject> rewardedButton;
    engine::ObjectRef<engine::GameObject> currencyButton;
    engine::ObjectRef<engine::Text> titleText;
    engine::ObjectRef<engine::Text> priceText;
    engine::ObjectRef<engine::Text> amountText;
    engine::ObjectRef<engine::GameObject> floatingVisual;
    std::vector<BoosterTypeDetails> boosterTypeDetailsList;

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<economy::InventoryService> inventoryService,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);

    void SetBoosterType(board::BoosterType type) { _activeBoosterType = type; }
    board::BoosterType ActiveBoosterType() const { return _activeBoosterType; }
    void ClaimButtonClicked(bool isRewarded);
    void ClosePopup(bool canContinue);
    bool IsClaiming() const { return _isClicked; }

    // Creates the offer for the booster through the popup service and lets it appear.
    static void Open(ui::PopupService& popups, board::BoosterType type);

protected:
    void Awake() override;
    void InjectPopup(core::DiContainer& container) override;
    void PreAppear() override;
    void PostAppear() override;
    void PostDisappear() override;

private:
    void SetDetails();
    void SetBoosterVisuals();
    bool CheckCanPurchase() const;
    void DecideButton(bool isRewarded);
    core::Task<void> ClaimByAd();
    std::int32_t Amount() const;
    std::int32_t Price() const;

    bool _isClicked = false;
    bool _giveBooster = false;
    board::BoosterType _activeBoosterType = board::BoosterType::Arrow;
    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<economy::InventoryService> _inventoryService;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    core::Task<void> claim_;
};

} // namespace store
