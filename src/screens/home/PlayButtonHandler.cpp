/*
 * Fills the play button's label, shows or hides its hard-level mark, and turns a tap into a level
 * load. Start launches the label and the mark as two independent tasks; a tap launches the load
 * and the click guard side by side. The load builds a callable for the music and the level start
 * and passes it to HandOverUnderCover, which decides when it runs. Each task is kept in its own
 * member, and the injected services may be null.
 */
#include "screens/home/PlayButtonHandler.h"

#include <fmt/format.h>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "foundation/localization/LocalizationService.h"
#include "level/LevelService.h"
#include "screens/ScreenSignals.h"
#include "screens/home/TransitionCover.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundType.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"

namespace screens {

void PlayButtonHandler::Construct(core::Optional<ui::MenuService> menuService,
                                  core::Optional<level::LevelService> levelService,
                                  core::Optional<foundation::LocalizationService> localizationService,
                                  core::Optional<cloud::IUserController> userController,
                                  core::Optional<ui::MusicService> musicService,
                                  core::Optional<core::SignalBus> signalBus,
                                  core::Optional<ui::PopupService> popupService) {
    menuService_ = menuService.Ptr();
    levelService_ = levelService.Ptr();
    localizationService_ = localizationService.Ptr();
    userController_ = userController.Ptr();
    musicService_ = musicService.Ptr();
    signalBus_ = signalBus.Ptr();
    popupService_ = popupService.Ptr();
}

void PlayButtonHandler::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void PlayButtonHandler::Start() {
    // The label follows a language switch at once.
    if (localizationService_ && localizationService_->settings()) {
        // The callback resolves an object reference on every switch, so one that comes after the
        // button is destroyed does nothing.
        engine::ObjectRef<PlayButtonHandler> self(this);
        KeepUntilDestroyed(localizationService_->settings()->SelectedLocaleChanged.Add([self](const std::string&) {
            if (auto* button = self.Get()) button->textTask_ = button->SetPlayButtonText();
        }));
    }
    textTask_ = SetPlayButtonText();
    hardLevelTask_ = SetHardLevelStatus();
}

void PlayButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    OnPlayButtonClicked();
}

void PlayButtonHandler::OnPlayButtonClicked() {
    // The flag is set before the load starts, so a second tap returns here and cannot start
    // another load.
    if (isClicked_) return;
    isClicked_ = true;
    loadTask_ = LoadGameAsync();
    // The guard runs on its own clock, not on the load's end: after a load of 1 second the button
    // stays locked for 4 more, and during a load of 8 seconds it opens again after 5.
    guardTask_ = WaitUntilAsync(ClickGuardSeconds, [this] { isClicked_ = false; });
}

core::Task<void> PlayButtonHandler::LoadGameAsync() {
    if (signalBus_) signalBus_->TryFire(OnGameLoaded{});
    // Logging does not stop the routine: the hand-over still runs, and its start step returns
    // after the music.
    if (!levelService_) core::Log::Error("PlayButtonHandler: no level service; the level cannot start");
    // The services outlive this button, which goes with the home menu; the hand-over holds them.
    auto start = [music = musicService_, levelService = levelService_]() -> core::Task<void> {
        if (music && music->Has(ui::MusicType::Common::GamePlay)) music->Play(ui::MusicType::Common::GamePlay);
        if (!levelService) co_return;
        auto load = levelService->LoadCurrentLevel();
        co_await load;
    };
    co_await HandOverUnderCover(popupService_, menuService_, start, "PlayButtonHandler");
}

core::Task<void> PlayButtonHandler::SetPlayButtonText() {
    const auto token = GetCancellationTokenOnDestroy();
    if (!userController_) co_return;
    // The local copy keeps the controller alive across the frames this routine waits.
    auto userController = userController_;
    while (!userController->User()) {
        co_await core::Tasks::NextFrame(token);
    }
    const auto user = userController->User();
    const std::string level =
        localizationService_ ? localizationService_->GetLocalizedString("level", "UI") : std::string("Level");
    // The index counts from zero, so index 0 reads "Level 1".
    if (auto* text = playButtonText.Get())
        // Counted wide: a profile may hold the largest index there is.
        text->setText(fmt::format("{0} {1}", level, std::int64_t{user->currentLevelIndex} + 1));
}

core::Task<void> PlayButtonHandler::SetHardLevelStatus() {
    const auto token = GetCancellationTokenOnDestroy();
    if (!levelService_ || !hardLevelContent) co_return;
    auto levelService = levelService_;
    const bool isHard = co_await levelService->CheckIsHardLevel();
    // The button may be destroyed while the check runs, so the token is asked before any member is
    // touched again.
    if (token.IsCancellationRequested()) co_return;
    if (auto* content = hardLevelContent.Get()) content->SetActive(isHard);
}

} // namespace screens
