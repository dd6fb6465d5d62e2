#pragma once
// The base of the level-end popups. Shown by the level handler when a level ends, it spawns its
// card panel (an EndGameSubPopup), keeps its buttons locked until the card timeline pops them in
// one after another, and leads home, to the next level (or the same daily level again) or to the
// statistics. The home, next and reload buttons share one double-tap guard, released after 5
// seconds; the statistics button's after 0.25.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
}
namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
}
namespace foundation {
class DataService;
class SceneService;
class StandardSetupConfigs;
} // namespace foundation
namespace level {
class LevelService;
}
namespace ui {
class DefaultButton;
class PopupService;
class SoundService;
} // namespace ui

namespace screens {

class EndGameSubPopup;

class EndGamePopup : public ui::BasePopup {
public:
    static constexpr float kNavigationDelay = 0.25f;
    static constexpr float kGuardSeconds = 5.0f;
    static constexpr float kStatsGuardSeconds = 0.25f;
    static constexpr float kButtonStep = 0.15f;

    // Scene settings.
    engine::TemplateBuilder subPopupTemplate;
    std::vector<engine::ObjectRef<ui::DefaultButton>> buttonVisuals; // popped in in this order
    engine::ObjectRef<ui::DefaultButton> nextLevelButton;
    engine::ObjectRef<engine::GameObject> hardLevelLabel;

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<foundation::SceneService> sceneService,
                   core::Optional<ui::PopupService> popupService, core::Optional<level::LevelService> levelService,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::StandardSetupConfigs> configs);

    void SetLevelService(std::shared_ptr<level::LevelService> levelService);
    const std::shared_ptr<level::LevelService>& GetLevelService() const { return levelService_; }

    // Pops the buttons in and unlocks them; the card timelines start it.
    core::Task<void> ShowButtons();
    core::Task<void> ShowButton(ui::DefaultButton& buttonVisual, float delay);

    virtual void OnStatsButtonClicked();
    virtual void OnHomeButtonClicked();
    virtual void OnInstantPlayButtonClicked();
    virtual void ReloadLevel();

    EndGameSubPopup* SpawnedSubPopup() const { return spawnedSubPopup.Get(); }
    bool IsClicked() const { return _isClicked; }
    bool WillReturnToHomeMenu() const { return willReturnToHomeMenu_; }
    const core::Task<void>& NavigationTask() const { return navigationTask_; }
    const core::Task<void>& ButtonsTask() const { return buttonsTask_; }
    void StartShowButtons() { buttonsTask_ = ShowButtons(); }
    bool EndGameFastAnimation() const;
    bool IsAutoLoadNextLevel() const;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void PreAppear() override;
    // The popup service keeps a closed popup listed: its collaborators go with the object, not later.
    void OnDestroy() override;

    // The navigation bodies.
    core::Task<void> ReturnHomeAsync();
    core::Task<void> LoadLevelAsync();
    // Sets the guard and releases it after `seconds`; false when it was already set.
    bool TakeGuard(float seconds);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::SceneService> sceneService_;
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    core::Task<void> navigationTask_;

private:
    bool ShowsAds() const;
    core::Task<void> OpenStatisticsAsync();

    std::weak_ptr<core::DiContainer> container_;
    bool _isClicked = false;
    bool willReturnToHomeMenu_ = false;
    engine::ObjectRef<EndGameSubPopup> spawnedSubPopup;
    core::Task<void> buttonsTask_;
    core::Task<void> guardTask_;
    core::Task<void> statsTask_;
};

} // namespace screens
