#pragma once
// The home screen's menu. Until the paged home screen is built it shows the game's title, the play
// button that starts the current level, the settings button and a button that opens the daily
// challenge page (the pager's page 0) over the menu; the page's back button returns to the menu. The
// daily button wears the daily tab's notification dot. The menu opens on the daily page when the data
// service's starting page says so (as it does after a daily level's end).
//
// Below `levelsBeforeHomeMenuUnlock` (the player's current level index) a beginner sees the home
// screen without page scrolling and without the bottom tab bar, and the tab bar and the gem panel do
// not react to touches; past it every appear starts push messaging.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/events/Subscription.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/menus/BaseMenu.h"

namespace cloud {
class IUserController;
}
namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace foundation {
class DataService;
class GameService;
class StandardSetupConfigs;
} // namespace foundation
namespace ui {
class BaseButton;
class PopupService;
} // namespace ui

namespace screens {

class DailyPage;
class HomePanel;
class IPushMessaging;
class PlayButtonHandler;
struct DailyLevelStatusChangedSignal;

class HomeMenu : public ui::BaseMenu, public core::IInjectable {
public:
    // The pager's pages this stand-in knows.
    static constexpr int kDailyPageIndex = 0;
    static constexpr int kMainPageIndex = 2;

    engine::ObjectRef<DailyPage> dailyPage;
    engine::ObjectRef<engine::GameObject> dailyNotification;
    engine::ObjectRef<HomePanel> homePanel;
    engine::ObjectRef<ui::BasePanel> topPanel;
    engine::ObjectRef<ui::BasePanel> bottomPanel;
    engine::ObjectRef<ui::BaseButton> gemPanelButtonHandler;
    engine::ObjectRef<ui::BasePanel> gemCurrencyPanelHandler;

    void Construct(core::Optional<foundation::DataService> dataService, core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::GameService> gameService, core::Optional<ui::PopupService> popupService,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<IPushMessaging> cloudMessagingService,
                   core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;

    // Whether the player is still below the level that unlocks the whole home screen.
    bool IsBeginner() const;

    void OpenDailyPage();
    void CloseDailyPage();

protected:
    void PreAppear() override;
    void PostAppear() override;
    void OnDestroy() override;

private:
    void OnDailyLevelStatusChanged(const DailyLevelStatusChangedSignal& signal);

    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::GameService> _gameService;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<IPushMessaging> _cloudMessagingService;
    std::shared_ptr<cloud::IUserController> _userController;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    bool injected_ = false;
    core::Subscription dailyStatusSubscription_;
};

// An invisible home menu stretched over `parent` (a canvas), with its play button and the daily page.
HomeMenu& MakeHomeMenu(engine::Transform& parent);

// The play button of a menu made by MakeHomeMenu.
PlayButtonHandler* FindPlayButton(HomeMenu& menu);

} // namespace screens
