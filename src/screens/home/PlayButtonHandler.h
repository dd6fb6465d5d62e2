#pragma once
// The home screen's play button: shows "Level N" for the player's current level and, on a tap, covers
// the screen with the transition popup, hides the menus, loads the current level and lifts the cover
// five frames later. Taps are ignored for 5 seconds after one, whatever the load does.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace cloud {
class IUserController;
}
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
namespace level {
class LevelService;
}
namespace ui {
class MenuService;
class MusicService;
class PopupService;
} // namespace ui

namespace screens {

class PlayButtonHandler : public ui::BaseButton {
public:
    static constexpr float ClickGuardSeconds = 5;

    engine::ObjectRef<engine::Text> playButtonText;
    // Shown exactly when the current level is a hard one.
    engine::ObjectRef<engine::GameObject> hardLevelContent;

    void Construct(core::Optional<ui::MenuService> menuService,
                   core::Optional<level::LevelService> levelService,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<ui::MusicService> musicService, core::Optional<core::SignalBus> signalBus,
                   core::Optional<ui::PopupService> popupService);
    void InjectFrom(core::DiContainer& container) override;

    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    void OnPlayButtonClicked();
    bool IsClicked() const { return isClicked_; }
    // The running load (a finished task when none ran).
    const core::Task<void>& LoadTask() const { return loadTask_; }

protected:
    void Start() override;

private:
    core::Task<void> LoadGameAsync();
    core::Task<void> SetPlayButtonText();
    core::Task<void> SetHardLevelStatus();

    std::shared_ptr<ui::MenuService> menuService_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::MusicService> musicService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<ui::PopupService> popupService_;
    bool isClicked_ = false;
    core::Task<void> loadTask_;
    core::Task<void> textTask_;
    core::Task<void> hardLevelTask_;
    core::Task<void> guardTask_;
};

} // namespace screens
