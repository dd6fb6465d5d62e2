#include "screens/HomeMenu.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/game/GameService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/HomePanel.h"
#include "screens/PlayButtonHandler.h"
#include "screens/ScreenPorts.h"
#include "ui/buttons/SettingsButtonHandler.h"
#include "ui/popups/PopupService.h"
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundType.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens {

void HomeMenu::Construct(core::Optional<foundation::GameService> gameService,
                         core::Optional<ui::PopupService> popupService,
                         core::Optional<cloud::IUserController> userController,
                         core::Optional<IPushMessaging> cloudMessagingService,
                         core::Optional<foundation::StandardSetupConfigs> configs) {
    foundation::TakeIfGiven(_gameService, gameService);
    foundation::TakeIfGiven(_popupService, popupService);
    foundation::TakeIfGiven(_userController, userController);
    foundation::TakeIfGiven(_cloudMessagingService, cloudMessagingService);
    foundation::TakeIfGiven(configs_, configs);
}

void HomeMenu::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

bool HomeMenu::IsBeginner() const {
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    const int threshold = configs ? configs->Data()->LevelsBeforeHomeMenuUnlock() : 1;
    const auto user = _userController ? _userController->User() : nullptr;
    const int level = user ? user->currentLevelIndex : 0;
    return level < threshold;
}

void HomeMenu::PreAppear() {
    ui::BaseMenu::PreAppear();
    try {
        if (IsBeginner()) {
            if (auto* panel = homePanel.Get()) panel->SetScrollState(false);
            if (auto* bar = bottomPanel.Get()) bar->SetCanvasState(false);
        } else if (_cloudMessagingService) {
            _cloudMessagingService->Initialize();
        }
    } catch (const std::exception& e) {
        core::Log::ErrorF("HomeMenu: {}", e.what());
    }
}

void HomeMenu::PostAppear() {
    ui::BaseMenu::PostAppear();
    if (!IsBeginner()) return;
    if (auto* bar = bottomPanel.Get()) bar->SetBlocksRaycasts(false);
    if (auto* gems = gemCurrencyPanelHandler.Get()) gems->SetBlocksRaycasts(false);
}

namespace {
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}
} // namespace

HomeMenu& MakeHomeMenu(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("HomeMenu", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));
    backdrop.setRaycastTarget(false);
    Themed<ui::ThemeHandlerImageColor>(root, "Background");
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
    root.AddComponent<ui::ScreenMusic>().musicName = ui::MusicType::Common::Menu;

    auto& title =
        engine::MakeUiElement("Title", rt, {0, 300}, {1000, 200}).gameObject().AddComponent<engine::Text>();
    title.setText("Pellum");
    title.setFontSize(140);
    title.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50));
    title.setAlignment(engine::TextAlignment::Center);
    title.setRaycastTarget(false);
    Themed<ui::ThemeHandlerTextColor>(title.gameObject(), "Title");

    auto& button = engine::MakeTextButton("PlayButton", rt, "Play", {0, -200}, {560, 160},
                                          engine::Color::FromBytes(0x6A, 0xAA, 0x64), 64);
    Themed<ui::ThemeHandlerImageColor>(button.gameObject(), "ButtonPrimary");
    auto& play = button.gameObject().AddComponent<PlayButtonHandler>();
    play.description = "PlayButton";
    if (auto* label = button.transform().Find("Label")) {
        play.playButtonText = label->gameObject().GetComponent<engine::Text>();
        Themed<ui::ThemeHandlerTextColor>(label->gameObject(), "ButtonPrimaryText");
    }

    ui::MakeSettingsButton<ui::SettingsButtonHandler>(rt, {1, 1}, {-90, -90});

    auto& menu = root.AddComponent<HomeMenu>();
    root.SetActive(false);
    return menu;
}

PlayButtonHandler* FindPlayButton(HomeMenu& menu) {
    return menu.gameObject().GetComponentInChildren<PlayButtonHandler>(true);
}

} // namespace screens
