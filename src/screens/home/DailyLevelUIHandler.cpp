/*
 * Runs the two daily buttons as coroutines behind one shared flag, _isClicked, so that a tap on
 * either blocks both. The play path goes straight to LoadGameAsync, while the try-again path first
 * awaits the video's result. The tasks are kept in members.
 */
#include "screens/home/DailyLevelUIHandler.h"

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/tasks/Waits.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/home/TransitionCover.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"

namespace screens {

void DailyLevelUIHandler::Construct(core::Optional<ui::MenuService> menuService,
                                    core::Optional<ui::PopupService> popupService,
                                    core::Optional<foundation::DataService> dataService,
                                    core::Optional<framework::ads::IAdProvider> adProvider) {
    foundation::TakeIfGiven(menuService_, menuService);
    foundation::TakeIfGiven(popupService_, popupService);
    foundation::TakeIfGiven(dataService_, dataService);
    foundation::TakeIfGiven(adProvider_, adProvider);
}

void DailyLevelUIHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void DailyLevelUIHandler::OnDailyPlayButtonClicked() {
    if (_isClicked) return;
    _isClicked = true;
    loadTask_ = LoadGameAsync();
    // The timer alone lifts the guard, whether or not the load has finished by then.
    guardTask_ = ClearClickAfter(ClickGuardSeconds);
}

core::Task<void> DailyLevelUIHandler::ClearClickAfter(float seconds) {
    co_await core::Tasks::Delay(seconds, GetCancellationTokenOnDestroy());
    _isClicked = false;
}

void DailyLevelUIHandler::OnTryAgainButtonRewardedClicked() {
    if (_isClicked) return;
    _isClicked = true;
    rewardedTask_ = TryAgainRewarded();
}

core::Task<void> DailyLevelUIHandler::TryAgainRewarded() {
    // Taken before the await, because the component may be destroyed while the video runs and its
    // members must not be touched after that.
    const auto alive = GetCancellationTokenOnDestroy();
    bool rewarded = false;
    if (adProvider_) {
        // The local copy keeps the provider alive until the video is over.
        auto ads = adProvider_;
        rewarded = co_await ads->ShowRewarded(PlayAgainPlacement, core::Json());
    }
    if (alive.IsCancellationRequested()) co_return;
    // This path is also taken without an ad provider: nothing starts and the buttons answer again.
    if (!rewarded) {
        _isClicked = false;
        co_return;
    }
    if (dataService_) dataService_->SetIsRewardedDailyPlayed(true);
    // The reward is spent on this load: further taps stay ignored.
    loadTask_ = LoadGameAsync();
}

core::Task<void> DailyLevelUIHandler::LoadGameAsync() {
    // This lambda is a coroutine that reads its captured copy of startLevel through the closure
    // object, so it is a named local that lives until the awaited hand-over ends. Because of the
    // copy, changing startLevel meanwhile does not affect this load.
    auto start = [level = startLevel]() -> core::Task<void> {
        if (level) level();
        co_return;
    };
    co_await HandOverUnderCover(popupService_, menuService_, start, "DailyLevelUIHandler");
}

} // namespace screens
