#pragma once
// The popup after a successful store purchase: the product's icon pops in, its rewards fan out above
// it and are granted at once (so closing the game now keeps them), and the next tap flies each to its
// counter and closes the popup. Taps during the fan-out, and after the rewards were given, do nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "economy/inventory/RewardView.h"
#include "economy/store/IAPShowCaseData.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/RewardSettings.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
}

namespace economy {

class InventoryService;


class PurchasePopup : public ui::BasePopup {
public:
    static constexpr const char* TapToClaimKey = "tap-to-claim";
    static constexpr float kRadius = 550;
    static constexpr float kAngleStep = 45;
    static constexpr int kRowSize = 3;

    struct IconTypeDetail {
        std::string iconType;
        engine::ObjectRef<engine::GameObject> visual;
    };

    engine::ObjectRef<engine::Button> claimButton;
    engine::ObjectRef<engine::Text> tapToClaimText;
    engine::ObjectRef<engine::RectTransform> rewardPosition;
    engine::ObjectRef<engine::RectTransform> bundleIcon;
    std::vector<IconTypeDetail> iconTypeDetails;

    void Construct(std::shared_ptr<InventoryService> inventoryService, core::Optional<RewardView::Factory> rewardViewFactory,
                   core::Optional<foundation::LocalizationService> localizationService);

    void SetIAPShowCaseData(std::shared_ptr<IAPShowCaseData> iapData);
    void OpenRewards();
    core::Task<void> ShowRewards();
    void SetIconType();
    void SetButtonText(const std::string& text);

    // Where view `index` of `count` lands, relative to the anchored position of rewardPosition.
    static engine::Vector2 FanOffset(int index, int count);

    bool IsRewardsVisible() const { return _isRewardsVisible; }
    bool IsRewardsGiven() const { return _isRewardsGiven; }
    bool IsAnimating() const { return _isAnimating; }
    const std::vector<engine::ObjectRef<RewardView>>& RewardViews() const { return _rewardViews; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void PreAppear() override;
    void PostAppear() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RewardView::Factory> _rewardViewFactory;
    std::vector<engine::ObjectRef<RewardView>> _rewardViews;
    bool _isRewardsVisible = false;
    bool _isRewardsGiven = false;
    bool _isAnimating = false;
    foundation::Reward _rewards;
    std::shared_ptr<IAPShowCaseData> _iapShowCaseData;
    std::shared_ptr<InventoryService> _inventoryService;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    core::CancellationTokenSource routines_;
    core::Task<void> showTask_;
};

// Registers "Popups/PurchasePopup" unless something registered it already.
void EnsurePurchasePopupTemplate();

} // namespace economy
