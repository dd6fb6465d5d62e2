#pragma once
// The home screen: the paged home panel (daily, store, main, leaderboard and account pages), the top
// bar with the gem and hint counters and the settings button, and the bottom bar of tabs.
//
// Below `levelsBeforeHomeMenuUnlock` (the player's current level index) a beginner sees the main page
// only: no page scrolling, no tab bar, and the gem counter does not react to touches; past it every
// appear starts push messaging.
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
class StandardSetupConfigs;
}

namespace screens {

class HomePanel;
class IPushMessaging;
class PlayButtonHandler;

class HomeMenu : public ui::BaseMenu, public core::IInjectable {
public:
    engine::ObjectRef<HomePanel> homePanel;
    engine::ObjectRef<ui::BasePanel> topPanel;
    engine::ObjectRef<ui::BasePanel> bottomPanel;
    engine::ObjectRef<ui::BasePanel> gemCurrencyPanelHandler;

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<IPushMessaging> cloudMessagingService,
                   core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;

    // Whether the player is still below the level that unlocks the whole home screen.
    bool IsBeginner() const;

protected:
    void PreAppear() override;
    void PostAppear() override;
    void PreDisappear() override;

private:
    std::shared_ptr<IPushMessaging> _cloudMessagingService;
    std::shared_ptr<cloud::IUserController> _userController;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    bool injected_ = false;
};

} // namespace screens
