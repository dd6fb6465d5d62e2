/*
 * Decides at each appear how much of the home screen the player gets, by comparing the player's
 * level index with a threshold. PreAppear sets page scrolling, the tab bar and push messaging from
 * that answer, and PostAppear asks again before it stops touches on the gem counter. The services
 * are optional, and each use has a fallback or a null check.
 */
#include "screens/home/HomeMenu.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenPorts.h"
#include "screens/home/HomePanel.h"

namespace screens {

void HomeMenu::Construct(core::Optional<cloud::IUserController> userController,
                         core::Optional<IPushMessaging> cloudMessagingService,
                         core::Optional<foundation::StandardSetupConfigs> configs) {
    foundation::TakeIfGiven(_userController, userController);
    foundation::TakeIfGiven(_cloudMessagingService, cloudMessagingService);
    foundation::TakeIfGiven(configs_, configs);
}

void HomeMenu::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

bool HomeMenu::IsBeginner() const {
    // Injected configs win over the framework's own. With neither, the threshold is 1, so only
    // level index 0 counts as a beginner.
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    const int threshold = configs ? configs->Data()->LevelsBeforeHomeMenuUnlock() : 1;
    const auto user = _userController ? _userController->User() : nullptr;
    // A missing controller or user reads as level 0, which makes a beginner under any threshold
    // above 0.
    const int level = user ? user->currentLevelIndex : 0;
    return level < threshold;
}

void HomeMenu::PreAppear() {
    BaseMenu::PreAppear();
    const bool beginner = IsBeginner();
    if (auto* panel = homePanel.Get()) panel->SetScrollState(!beginner);
    // The tab bar is not one of the menu's panels: it comes only for a player past the beginner levels.
    if (auto* bar = bottomPanel.Get()) {
        if (beginner)
            bar->gameObject().SetActive(false);
        else
            bar->Appear();
    }
    if (beginner) return;
    // A standard exception from messaging ends in the log, so it cannot stop the menu from
    // appearing.
    try {
        if (_cloudMessagingService) _cloudMessagingService->Initialize();
    } catch (const std::exception& e) {
        core::Log::ErrorF("HomeMenu: {}", e.what());
    }
}

void HomeMenu::PreDisappear() {
    BaseMenu::PreDisappear();
    // PreAppear leaves the bar inactive for a beginner, and an inactive bar is not asked to
    // disappear.
    if (auto* bar = bottomPanel.Get(); bar && bar->gameObject().activeSelf()) bar->Disappear();
}

void HomeMenu::PostAppear() {
    BaseMenu::PostAppear();
    if (!IsBeginner()) return;
    if (auto* gems = gemCurrencyPanelHandler.Get()) gems->SetBlocksRaycasts(false);
}

} // namespace screens
