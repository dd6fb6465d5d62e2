/*
 * Decides, each time the page appears, which play button draws attention, and swaps two sets of
 * counters as the current page changes. PreAppear starts CheckPlayButtons, which waits for the
 * user, asks IsCurrentDayPlayed about today and then sets the buttons. The counters follow the
 * page events, while PostAppear and PostDisappear set them when the page itself comes or goes. A
 * tap on the daily play button goes through the home panel to the daily page.
 */
#include "screens/home/MainPage.h"

#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/daily/DailyDates.h"
#include "screens/daily/DailyPage.h"
#include "screens/home/HomePanel.h"
#include "ui/popups/PopupService.h"

namespace screens {

// Progress is one bit mask per month with day 1 in bit 0, so the 5th is bit 4. A month without an
// entry counts as mask 0, meaning none of its days was played.
bool IsDayPlayed(const cloud::DocumentMap<std::int32_t>& dailyProgress,
                 std::chrono::system_clock::time_point playerDate) {
    const auto date = ToCivil(playerDate);
    const auto it = dailyProgress.find(MonthKey(date.year, date.month));
    const std::int64_t mask = it == dailyProgress.end() ? 0 : it->second;
    return IsBitSet(mask, date.day - 1);
}

void MainPage::Construct(core::Optional<ui::PopupService> popupService,
                         core::Optional<cloud::IUserController> userController,
                         core::Optional<cloud::ITimeController> timeController,
                         core::Optional<foundation::StandardSetupConfigs> configs) {
    foundation::TakeIfGiven(popupService_, popupService);
    foundation::TakeIfGiven(userController_, userController);
    foundation::TakeIfGiven(timeController_, timeController);
    foundation::TakeIfGiven(configs_, configs);
}

void MainPage::InjectFrom(core::DiContainer& container) {
    // Repeated calls do nothing, so the services from the first injection stay.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void MainPage::PreAppear() {
    HomePanelPage::PreAppear();
    checkTask_ = CheckPlayButtons();
}

void MainPage::PostAppear() {
    HomePanelPage::PostAppear();
    // Back on the home screen: the counters follow the page that is current.
    if (auto* panel = GetComponentInParent<HomePanel>(); panel && panel->IsBuilt())
        ShowCounters(panel->CurrentPage() == this);
    if (popupService_) popupService_->TryStartConditionalPopupSequence({}, 1);
}

void MainPage::PostDisappear() {
    HomePanelPage::PostDisappear();
    // Both sets are hidden here, which ShowCounters cannot do: it hides one set and shows the
    // other.
    for (auto& counter : playButtonCurrencyPanelHandlers)
        if (auto* c = counter.Get()) c->Disappear();
    for (auto& counter : homeButtonCurrencyPanelHandlers)
        if (auto* c = counter.Get()) c->Disappear();
}

void MainPage::ShowCounters(bool playButtonCounters) {
    for (auto& counter : playButtonCurrencyPanelHandlers)
        if (auto* c = counter.Get()) playButtonCounters ? c->Appear() : c->Disappear();
    for (auto& counter : homeButtonCurrencyPanelHandlers)
        if (auto* c = counter.Get()) playButtonCounters ? c->Disappear() : c->Appear();
}

void MainPage::OnPageBecameVisible(const HomePanelPageChangedSignal& signal) {
    HomePanelPage::OnPageBecameVisible(signal);
    ShowCounters(true);
    // Bundle buttons are found by their interface among the components below the slot, so this
    // page need not know their concrete types. An empty slot is skipped.
    if (auto* slot = homeBundleButtonSlot.Get())
        for (auto* component : slot->gameObject().GetComponentsInChildren<engine::Component>())
            if (auto* bundle = dynamic_cast<IHomeBundleButton*>(component)) bundle->TryShowBundleButton();
}

void MainPage::OnPageBecameInvisible(const HomePanelPageChangedSignal& signal) {
    HomePanelPage::OnPageBecameInvisible(signal);
    ShowCounters(false);
}

void MainPage::SetAttention(ui::BaseButton* button, bool play) {
    if (!button || !button->attentionAnim) return;
    auto& tween = button->attentionAnim->tween;
    if (play) {
        tween.Play();
        return;
    }
    // Stopped in its starting pose, so the next check can play it again.
    tween.Restart(false);
    tween.Pause();
}

core::Task<void> MainPage::CheckPlayButtons() {
    const auto token = GetCancellationTokenOnDestroy();
    if (!userController_) co_return;
    // A copy held by the coroutine, so the loop does not read the member through this after a
    // wait.
    auto users = userController_;
    while (!users->User())
        co_await core::Tasks::NextFrame(token);
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    // Without configuration the limit is 2: a currentLevelIndex of 1 keeps the daily challenge
    // locked and 2 unlocks it.
    const int unlockLevel = configs && configs->Data() ? configs->Data()->DailyChallengePlayableAfterLevelCount() : 2;
    const bool unlocked = users->User()->currentLevelIndex >= unlockLevel;
    auto playedTask = IsCurrentDayPlayed();
    // Settle turns an exception from the task into a result that can be tested, so a failed time
    // request leaves the buttons as they are and logs a warning.
    auto played = co_await core::Tasks::Settle(std::move(playedTask));
    // The page may have been destroyed during the wait, so this check has to come before its
    // buttons are touched.
    if (token.IsCancellationRequested()) co_return;
    if (!played) {
        core::Log::Warning("MainPage: today's daily state is unknown (" + played.ErrorText() + "); the buttons stay");
        co_return;
    }
    auto* daily = dailyPlayButton.Get();
    // One button at a time is made to draw attention. With the day played or the challenge locked,
    // the daily button is hidden and the play button animates; with an unlocked, unplayed day the
    // daily button shows and animates while the play button rests.
    if (played.Value() || !unlocked) {
        if (daily) daily->gameObject().SetActive(false);
        SetAttention(playButton.Get(), true);
    } else {
        if (daily) daily->gameObject().SetActive(true);
        SetAttention(daily, true);
        SetAttention(playButton.Get(), false);
    }
}

core::Task<bool> MainPage::IsCurrentDayPlayed() {
    // Thrown inside the coroutine, so it reaches CheckPlayButtons through the task and ends in the
    // warning there.
    if (!timeController_) throw std::runtime_error("MainPage: no time controller");
    auto time = timeController_;
    serverTime = co_await time->GetServerTime();
    const auto local = core::DeviceClock::Current().localNow();
    // With a server time, PlayerDate works out the day from the local clock and the server's date;
    // without one, the device's local time decides alone.
    const auto date = serverTime ? PlayerDate(local, serverTime->ServerDate()) : local;
    const auto user = userController_ ? userController_->User() : nullptr;
    // Without a user the day counts as not played.
    co_return user && IsDayPlayed(user->DailyProgress(), date);
}

void MainPageDailyPlayButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    auto* panel = _homePanel.Get();
    // The cast gives null for a missing page as well as for one of another type, so both cases,
    // and a missing panel, end in the same warning.
    auto* daily = panel ? dynamic_cast<DailyPage*>(panel->GetPage(HomePanel::kDailyPageIndex)) : nullptr;
    if (!daily) {
        core::Log::Warning("MainPage: the home panel's first page is not the daily page");
        return;
    }
    daily->PlayTodayInstantly();
}

} // namespace screens
