#pragma once
// The claim of an earned trophy: the trophy's badge, its name and its gems. Claiming records the
// trophy in the profile, pays the gems (they fly from the reward text to the gem counter) and flies
// the badge to the home screen's tab bar. It pays once, however often the button is tapped before
// the popup has gone.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class StandardSetupConfigs;
}
namespace ui {
class BasePanel;
class DefaultButton;
} // namespace ui

namespace screens {

class ArtIcons;
class DailyPage;
class IDailyRewards;

class DailyClaimRewardPopup : public ui::BasePopup {
public:
    static constexpr const char* RewardPlacement = "daily_gameplay_rewarded";
    static constexpr float kFlightSeconds = 0.9f;
    static constexpr float kAfterFlightSeconds = 1.0f;

    // Scene settings.
    engine::ObjectRef<engine::Image> badgeImage;
    engine::ObjectRef<engine::Text> badgeText;
    engine::ObjectRef<engine::Text> rewardText;
    engine::ObjectRef<engine::RectTransform> trophyPiece;
    engine::ObjectRef<ui::BasePanel> contentTransition;
    engine::ObjectRef<ui::DefaultButton> claimButton;

    void SetData(DailyPage* dailyPage, int badgeIndex, std::shared_ptr<engine::Sprite> sprite,
                 const std::string& badgeString);
    void OnClaimButtonClicked();
    core::Task<void> PlayDisappearSequence();
    // Flies `piece` from `start` to `target`, both seen in the popup's canvas.
    core::Task<void> DoFlowMovement(engine::RectTransform& piece, engine::RectTransform& start,
                                    engine::RectTransform& target);

    int RewardGems() const;
    bool IsClaimed() const { return claimed_; }
    const core::Task<void>& ClaimTask() const { return claimTask_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void OnDestroy() override;

public:
    void Construct(core::Optional<IDailyRewards> rewards, core::Optional<foundation::StandardSetupConfigs> configs,
                   core::Optional<ArtIcons> icons);

private:
    engine::ObjectRef<DailyPage> _dailyPage;
    int _badgeIndex = 0;
    int _rewardAmount = 0;
    std::shared_ptr<IDailyRewards> rewards_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<ArtIcons> icons_;
    bool claimed_ = false;
    core::Task<void> claimTask_;
};

} // namespace screens
