#pragma once
// The home screen's menu. Until the paged home screen is built it shows the game's title, the play
// button that starts the current level and the settings button.
//
// Below `levelsBeforeHomeMenuUnlock` (the player's current level index) a beginner sees the home
// screen without page scrolling and without the bottom tab bar, and the tab bar and the gem panel do
// not react to touches; past it every appear starts push messaging.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/menus/BaseMenu.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Transform;
}
namespace foundation {
class GameService;
class StandardSetupConfigs;
} // namespace foundation
namespace ui {
class BaseButton;
class PopupService;
} // namespace ui

namespace screens {

class HomePanel;
class IPushMessaging;
class PlayButtonHandler;

class HomeMenu : public ui::BaseMenu, public core::IInjectable {
public:
    engine::ObjectRef<HomePanel> homePanel;
    engine::ObjectRef<ui::BasePanel> topPanel;
    engine::ObjectRef<ui::BasePanel> bottomPanel;
    engine::ObjectRef<ui::BaseButton> gemPanelButtonHandler;
    engine::ObjectRef<ui::BasePanel> gemCurrencyPanelHandler;

    void Construct(core::Optional<foundation::GameService> gameService, core::Optional<ui::PopupService> popupService,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<IPushMessaging> cloudMessagingService,
                   core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;

    // Whether the player is still below the level that unlocks the whole home screen.
    bool IsBeginner() const;

protected:
    void PreAppear() override;
    void PostAppear() override;

private:
    std::shared_ptr<foundation::GameService> _gameService;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<IPushMessaging> _cloudMessagingService;
    std::shared_ptr<cloud::IUserController> _userController;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

// An invisible home menu stretched over `parent` (a canvas), with its play button.
HomeMenu& MakeHomeMenu(engine::Transform& parent);

// The play button of a menu made by MakeHomeMenu.
PlayButtonHandler* FindPlayButton(HomeMenu& menu);

} // namespace screens
