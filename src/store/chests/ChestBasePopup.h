#pragma once
// The chest popup, shared by both chests (skin, title and ribbon come from the definition). The chest
// spawns, then rests closed; the first tap opens it: the rewards are granted at once and fan out
// around the chest, the chest's progress goes back to 0 and the opening is recorded; the second tap
// flies the rewards to their counters, reports "chest_open" and closes the popup. A popup closed some
// other way after the first tap keeps everything granted but reports nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/RewardSettings.h"
#include "economy/inventory/RewardView.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Image;
class RectTransform;
class Text;
namespace skeletal {
class AnimationState;
class Skeleton;
class SkeletonGraphic;
class TrackEntry;
struct SkeletonEvent;
} // namespace skeletal
} // namespace engine
namespace economy {
class ChestDataBase;
class ChestService;
class CurrencyScriptable;
using RewardViewFactory = RewardView::Factory;
} // namespace economy
namespace foundation {
class LocalizationService;
}
namespace framework::analytics {
class IAnalyticsProvider;
}

namespace store {

class ChestBasePopup : public ui::BasePopup {
public:
    static constexpr const char* chest_spawning = "spawning";
    static constexpr const char* chest_idle_closed = "idleClosed";
    static constexpr const char* chest_opening = "opening";
    static constexpr const char* chest_spit_event = "spitEvent";
    static constexpr const char* chest_idle_open_light = "idleOpenLights";
    static constexpr float kRewardStepSeconds = 0.15f;

    // Set by the template.
    engine::ObjectRef<engine::Text> chestTitle;
    engine::ObjectRef<engine::Text> tapToOpenText;
    engine::ObjectRef<engine::skeletal::SkeletonGraphic> chest;
    engine::ObjectRef<engine::RectTransform> rewardPosition;
    engine::ObjectRef<engine::Image> ribbon;
    engine::ObjectRef<engine::RectTransform> tapArea; // kept above the reward views

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<economy::ChestService> chestService,
                   core::Optional<economy::RewardViewFactory> rewardViewFactory,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<framework::analytics::IAnalyticsProvider> analytics);

    void SetData(std::shared_ptr<economy::ChestDataBase> chestDataBase);
    void OpenChest();
    void SetButtonText(const std::string& text);
    void SendAnalyticsEvents();
    void AfterChestSpawn();

    const std::shared_ptr<economy::ChestDataBase>& ChestData() const { return chestData; }
    std::shared_ptr<economy::CurrencyScriptable> chestCurrency() const;
    bool ChestIsOpen() const { return chestIsOpen; }
    const std::vector<engine::ObjectRef<economy::RewardView>>& RewardViews() const { return _rewardViews; }
    const std::optional<foundation::Reward>& Rewards() const { return rewards; }
    // The animation on track 0, or empty.
    std::string CurrentAnimation() const;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void PreAppear() override;
    void OnDestroy() override;

private:
    engine::skeletal::AnimationState* State() const;
    // Plays `animation` once on track 0, then runs `then` (dropped when the waits are stopped).
    void PlayThen(const char* animation, void (ChestBasePopup::*then)());
    void StopWaits();
    void OnUserDefinedEvent(engine::skeletal::TrackEntry& entry, const engine::skeletal::SkeletonEvent& event);
    core::Task<void> ShowRewards(core::CancellationToken token);
    std::string Localized(const std::string& key) const;

    std::shared_ptr<economy::ChestDataBase> chestData;
    std::shared_ptr<cloud::IUserController> userController;
    std::shared_ptr<economy::ChestService> chestService;
    std::shared_ptr<economy::RewardViewFactory> rewardViewFactory;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics_;
    std::optional<foundation::Reward> rewards;
    bool chestIsOpen = false;
    bool closing_ = false;
    std::vector<engine::ObjectRef<economy::RewardView>> _rewardViews;
    core::Subscription wait_;
    core::Subscription openingEvents_;
    core::CancellationTokenSource fanOut_;
    core::Task<void> fanOutTask_;
};

} // namespace store
