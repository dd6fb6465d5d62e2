/*
 * Builds the home menu's object tree in code and runs the menu's behaviour. MakeHomeMenu creates
 * the widgets, stores references to the dot and the daily page in the HomeMenu component and hands
 * the tree back switched off. Services arrive later through InjectFrom and Construct and may be
 * missing, so the methods test each one before use. On appearing, the menu first applies the
 * beginner limits or starts messaging, then opens the daily page if the data service's starting
 * index points to it. Opening and closing that page write the same index back, which ties the next
 * appear to the player's last choice.
 */
#include "screens/HomeMenu.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/HomePanel.h"
#include "screens/PlayButtonHandler.h"
#include "screens/ScreenPorts.h"
#include "screens/ScreenSignals.h"
#include "screens/daily/DailyPage.h"
#include "screens/daily/DailyPageTemplate.h"
#include "screens/daily/DailyUi.h"
#include "ui/buttons/BaseButton.h"
#include "ui/buttons/SettingsButtonHandler.h"
#include "ui/popups/PopupService.h"
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundType.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens {

namespace {
// Handler can be any component with a `colorName` member that takes a C string. The pointer is
// passed on as it is, and the callers here give string literals.
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}
} // namespace

// The order matters in two places: the HomeMenu component must exist before the daily and back
// buttons, whose callbacks refer to it, and the root is switched off only when everything is
// wired.
HomeMenu& MakeHomeMenu(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("HomeMenu", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));
    // The backdrop fills the whole parent, so it is kept out of hit testing and does not take
    // touches itself.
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
    // The label is found by its child name. Without a child of that name the button is still
    // built, but `playButtonText` stays unset and the text gets no theme colour.
    if (auto* label = button.transform().Find("Label")) {
        play.playButtonText = label->gameObject().GetComponent<engine::Text>();
        Themed<ui::ThemeHandlerTextColor>(label->gameObject(), "ButtonPrimaryText");
    }

    ui::MakeSettingsButton<ui::SettingsButtonHandler>(rt, {1, 1}, {-90, -90});

    auto& menu = root.AddComponent<HomeMenu>();
    // The callbacks hold this reference instead of a plain pointer and test it at each click, so a
    // click that finds the menu gone does nothing.
    engine::ObjectRef<HomeMenu> ref(&menu);
    // The caption is empty here because the label gets its text from the localization key "Daily"
    // just below.
    auto& daily = dailyui::Button("DailyButton", rt, "", {0, -420}, {560, 140}, "ButtonSecondary",
                                  "ButtonSecondaryText", [ref] {
                                      if (ref) ref->OpenDailyPage();
                                  });
    if (auto* label = daily.transform().Find("Label"))
        dailyui::Localized(*label->gameObject().GetComponent<engine::Text>(), "Daily");
    auto& dot = dailyui::Picture("Notification", daily.transform(), {260, 56}, {44, 44},
                                 engine::ShapeSprites::Circle(64), engine::Color::FromBytes(0xE7, 0x4C, 0x3C));
    // Hidden until a status signal with IsDailyAvailable set arrives; nothing in the build asks
    // for the current state.
    dot.gameObject().SetActive(false);
    menu.dailyNotification = &dot.gameObject();

    auto& page = BuildDailyPage(rt);
    // A child of the page and not of the menu, so it belongs to what is shown and hidden with the
    // page.
    auto& back = dailyui::Button("BackButton", page.transform(), "", {-430, 860}, {130, 100}, "ButtonSecondary",
                                 nullptr, [ref] {
                                     if (ref) ref->CloseDailyPage();
                                 });
    dailyui::Icon("Icon", back.transform(), "back", {0, 0}, {64, 64}, engine::Color::FromBytes(0x4C, 0x4C, 0x4C),
                  "ButtonSecondaryText");
    // Where a claimed trophy flies until the home screen's tab bar exists.
    page.trophyFlightTarget = back.gameObject().GetComponent<engine::RectTransform>();
    menu.dailyPage = &page;
    // The caller receives an inactive menu whose canvas group is also at alpha 0.
    root.SetActive(false);
    return menu;
}

// Each dependency is optional. The signal subscription is made only when there is a bus and the
// signal is declared on it; otherwise the menu works, but its dot never changes.
void HomeMenu::Construct(core::Optional<foundation::DataService> dataService,
                         core::Optional<core::SignalBus> signalBus,
                         core::Optional<foundation::GameService> gameService,
                         core::Optional<ui::PopupService> popupService,
                         core::Optional<cloud::IUserController> userController,
                         core::Optional<IPushMessaging> cloudMessagingService,
                         core::Optional<foundation::StandardSetupConfigs> configs) {
    dataService_ = dataService.Ptr();
    signalBus_ = signalBus.Ptr();
    foundation::TakeIfGiven(_gameService, gameService);
    foundation::TakeIfGiven(_popupService, popupService);
    foundation::TakeIfGiven(_userController, userController);
    foundation::TakeIfGiven(_cloudMessagingService, cloudMessagingService);
    foundation::TakeIfGiven(configs_, configs);
    if (signalBus_ && signalBus_->IsDeclared<DailyLevelStatusChangedSignal>())
        dailyStatusSubscription_ =
            signalBus_->Subscribe<DailyLevelStatusChangedSignal>(this, &HomeMenu::OnDailyLevelStatusChanged);
}

// Injects at most once. The flag is set before the container is called, so a nested call during
// injection returns at once.
void HomeMenu::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void HomeMenu::OnDestroy() {
    // The bus was given a bare `this`, so the subscription is dropped before the base class tears
    // the menu down, and no signal can reach a menu that is partly destroyed.
    dailyStatusSubscription_.Reset();
    BaseMenu::OnDestroy();
}

// Injected configs come first, then the framework wrapper's; with neither the threshold is 1, and
// without a user the level is 0. With a threshold of 3, levels 0, 1 and 2 count as beginner and
// level 3 does not. With no configs and no user the answer is 0 < 1, so the player is treated as a
// beginner.
bool HomeMenu::IsBeginner() const {
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    const int threshold = configs ? configs->Data()->LevelsBeforeHomeMenuUnlock() : 1;
    const auto user = _userController ? _userController->User() : nullptr;
    const int level = user ? user->currentLevelIndex : 0;
    return level < threshold;
}

void HomeMenu::PreAppear() {
    BaseMenu::PreAppear();
    // A standard exception from the beginner check, the panels or the messaging start is logged
    // and goes no further, so the starting page below is still handled.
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
    // This test does not depend on IsBeginner, so a beginner too can land on the daily page.
    // OpenDailyPage writes the same index again, which changes nothing here.
    if (dataService_ && dataService_->HomePanelPageStartingIndex() == kDailyPageIndex) OpenDailyPage();
}

void HomeMenu::PostAppear() {
    BaseMenu::PostAppear();
    if (!IsBeginner()) return;
    if (auto* bar = bottomPanel.Get()) bar->SetBlocksRaycasts(false);
    if (auto* gems = gemCurrencyPanelHandler.Get()) gems->SetBlocksRaycasts(false);
}

// Without a page it returns before touching the data service, so the starting index is not set to
// a page that cannot be shown.
void HomeMenu::OpenDailyPage() {
    auto* page = dailyPage.Get();
    if (!page) return;
    if (dataService_) dataService_->SetHomePanelPageStartingIndex(kDailyPageIndex);
    page->Appear();
    page->OnPageBecameVisible();
}

// Puts the starting index back to 2, the main page, even when there is no page to hide. Otherwise
// an index left at 0 would reopen the daily page at the next PreAppear.
void HomeMenu::CloseDailyPage() {
    if (dataService_) dataService_->SetHomePanelPageStartingIndex(kMainPageIndex);
    if (auto* page = dailyPage.Get()) page->Disappear();
}

void HomeMenu::OnDailyLevelStatusChanged(const DailyLevelStatusChangedSignal& signal) {
    if (auto* dot = dailyNotification.Get()) dot->SetActive(signal.IsDailyAvailable);
}

PlayButtonHandler* FindPlayButton(HomeMenu& menu) {
    return menu.gameObject().GetComponentInChildren<PlayButtonHandler>(true);
}

} // namespace screens
