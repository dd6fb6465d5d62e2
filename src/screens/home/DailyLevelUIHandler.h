#pragma once
// A daily panel: a play button and a rewarded try-again button (after a rewarded video). Both cover
// the screen with the transition popup, hide the menus and start the level the holder chose
// (`startLevel`), then lift the cover five frames later. A tap is ignored while one is in hand: for 5
// seconds after a play, and after a rewarded try-again until the video ends without its reward.
#include <functional>
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class DataService;
}
namespace framework::ads {
class IAdProvider;
}
namespace ui {
class BaseButton;
class MenuService;
class PopupService;
} // namespace ui

namespace screens {

class DailyLevelUIHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* PlayAgainPlacement = "RewardVideo.DailyPlayAgain";
    static constexpr float ClickGuardSeconds = 5;

    engine::ObjectRef<ui::BaseButton> playDailyLevelButton;
    engine::ObjectRef<ui::BaseButton> tryAgainButtonRewarded;
    engine::ObjectRef<engine::Text> dailyRemainingTimeText;
    engine::ObjectRef<engine::RectTransform> normalPanel;
    engine::ObjectRef<engine::RectTransform> rewardedPanel;
    // The level the panel starts; without one the cover comes and goes and nothing starts.
    std::function<void()> startLevel;

    void Construct(core::Optional<ui::MenuService> menuService, core::Optional<ui::PopupService> popupService,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<framework::ads::IAdProvider> adProvider);
    void InjectFrom(core::DiContainer& container) override;

    void OnDailyPlayButtonClicked();
    void OnTryAgainButtonRewardedClicked();
    bool IsClicked() const { return _isClicked; }
    const core::Task<void>& LoadTask() const { return loadTask_; }
    const core::Task<void>& RewardedTask() const { return rewardedTask_; }

private:
    core::Task<void> LoadGameAsync();
    core::Task<void> TryAgainRewarded();
    core::Task<void> ClearClickAfter(float seconds);

    std::shared_ptr<ui::MenuService> menuService_;
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    bool injected_ = false;
    bool _isClicked = false;
    // A countdown to the next daily word that no operation drives yet.
    float dailyRemainingTime = 0;
    bool canReduceRemainingTime = false;
    bool startingChecking = false;
    core::Task<void> loadTask_;
    core::Task<void> rewardedTask_;
    core::Task<void> guardTask_;
};

} // namespace screens
