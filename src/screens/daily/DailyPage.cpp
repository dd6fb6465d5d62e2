/*
 * Builds the month's calendar, progress bar and trophies from the server time and the player's
 * profile, and starts the selected day's level. Each build first checks the connection, then
 * settles the player's date, reads that month's progress and trophy bits, and updates the widgets
 * in a fixed order, because later steps read fields set by earlier ones. Clicks on calendar cells
 * arrive through the signal bus and set the selected day, which the play button then uses. Much of
 * the work waits on the network, a video or a level load, so the coroutines check the destroy
 * token before they touch the page again.
 */
#include "screens/daily/DailyPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/time/DeviceClock.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/SmartFormat.h"
#include "level/LevelService.h"
#include "screens/badges/ArtIcons.h"
#include "screens/badges/BadgeContainerScriptable.h"
#include "screens/daily/CalendarController.h"
#include "screens/daily/DailyClaimRewardPopup.h"
#include "screens/daily/DailyDates.h"
#include "screens/daily/TrophyPopup.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"

namespace screens {

namespace {
// A month without an entry reads as 0, which means no bit set: no day won or no trophy claimed.
template <typename T> std::int64_t MonthValue(const cloud::DocumentMap<T>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : static_cast<std::int64_t>(it->second);
}

// Unassigned scene references are skipped, so a scene may leave out optional objects.
void Show(const engine::ObjectRef<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
} // namespace

// Any of these services may be missing, so the pointers can be null and are tested where they are
// used. Subscribing comes last because it needs the signal bus.
void DailyPage::Construct(core::Optional<core::SignalBus> signalBus,
                          core::Optional<foundation::LocalizationService> localizationService,
                          core::Optional<cloud::ITimeController> timeController,
                          core::Optional<cloud::IUserController> userController,
                          core::Optional<ui::PopupService> popupService, core::Optional<ui::MenuService> menuService,
                          core::Optional<level::LevelService> levelService,
                          core::Optional<ui::FeedbackService> feedbackService,
                          core::Optional<framework::ads::IAdProvider> adProvider,
                          core::Optional<foundation::StandardSetupConfigs> configs,
                          core::Optional<BadgeContainerScriptable> badgeContainerAsset,
                          core::Optional<ArtIcons> icons) {
    signalBus_ = signalBus.Ptr();
    localizationService_ = localizationService.Ptr();
    timeController_ = timeController.Ptr();
    userController_ = userController.Ptr();
    popupService_ = popupService.Ptr();
    menuService_ = menuService.Ptr();
    levelService_ = levelService.Ptr();
    feedbackService_ = feedbackService.Ptr();
    adProvider_ = adProvider.Ptr();
    configs_ = configs.Ptr();
    badgeContainer = badgeContainerAsset.Ptr();
    icons_ = icons.Ptr();
    EnsureSubscribed();
}

void DailyPage::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    // Set before the call, so a nested or repeated request to inject returns at once.
    injected_ = true;
    container.Inject(*this);
}

// Called from both Construct and Initialize, so it works whichever runs first. An existing
// subscription is kept, which prevents a click from being handled twice. A signal that is not
// declared yet is skipped and can be picked up by a later call.
void DailyPage::EnsureSubscribed() {
    if (!signalBus_) return;
    if (!dateCellSubscription_ && signalBus_->IsDeclared<DateCellClickedSignal>())
        dateCellSubscription_ = signalBus_->Subscribe<DateCellClickedSignal>(this, &DailyPage::OnDateCellClicked);
    if (!localeSubscription_ && signalBus_->IsDeclared<foundation::LocaleChangedSignal>())
        localeSubscription_ =
            signalBus_->Subscribe<foundation::LocaleChangedSignal>(this, &DailyPage::OnLocaleChanged);
}

void DailyPage::Initialize() {
    BasePanel::Initialize();
    EnsureSubscribed();
}

void DailyPage::OnDestroy() {
    // Stops a refresh that is still waiting for its connection check. The subscriptions go next,
    // so the bus no longer calls into a page that is being torn down.
    refreshSource_.Cancel();
    dateCellSubscription_.Reset();
    localeSubscription_.Reset();
    BasePanel::OnDestroy();
}

void DailyPage::PreAppear() {
    BasePanel::PreAppear();
    core::Log::Info("Preappear Daily Page");
    // Runs before the build because CheckDailyButtonNotification, at the end of the build, reads
    // whether the warning is active.
    CheckLevelCount();
    refreshSource_.Cancel();
    refreshSource_ = core::CancellationTokenSource();
    // The appear's build is not tied to the new source: a later refresh runs beside it.
    buildTask_ = GenerateDailyChallengePage();
}

// Replaces any refresh still under way. The old one sees its cancelled token after its first
// connection check and stops there; once it has gone on to the build, the token no longer affects
// it.
void DailyPage::OnPageBecameVisible() {
    refreshSource_.Cancel();
    refreshSource_ = core::CancellationTokenSource();
    refreshTask_ = TryGenerateDailyChallengePage(refreshSource_.Token());
}

std::string DailyPage::Localized(const std::string& key) const {
    return localizationService_ ? localizationService_->GetLocalizedString(key, "UI") : key;
}

bool DailyPage::HasInternet() const {
    return foundation::ApplicationService::HasInternetReachability();
}

std::vector<int> DailyPage::ClaimRewards() const {
    return configs_ ? configs_->Data()->DailyChallengeClaimRewards() : std::vector<int>{};
}

std::vector<int> DailyPage::DaysRequiredToWin() const {
    return configs_ ? configs_->Data()->DailyChallengeDaysRequiredToWin() : std::vector<int>{};
}

// Without a profile the page counts as locked. With the fallback of 2, a player at level index 1
// is locked and one at index 2 is not. The text is written in both cases, so it is ready whenever
// the warning shows.
bool DailyPage::CheckLevelCount() {
    const int needed = configs_ ? configs_->Data()->DailyChallengePlayableAfterLevelCount() : 2;
    const auto user = userController_ ? userController_->User() : nullptr;
    const bool locked = !user || user->currentLevelIndex < needed;
    Show(dailyWarning, locked);
    if (auto* text = dailyWarningText.Get())
        text->setText(foundation::SmartFormat(Localized("daily-challenge-locked"), {}, {{"levelNumber", needed}}));
    return locked;
}

// The token is tested once, between this connection check and the build.
// GenerateDailyChallengePage then does a check of its own, because PreAppear also calls it
// directly.
core::Task<void> DailyPage::TryGenerateDailyChallengePage(core::CancellationToken token) {
    const auto alive = GetCancellationTokenOnDestroy();
    const bool online = co_await CheckConnection();
    if (alive.IsCancellationRequested() || token.IsCancellationRequested() || !online) co_return;
    core::Log::Info("Daily page is refreshing!");
    co_await GenerateDailyChallengePage();
}

// Hides both object groups while it waits, so neither shows next to the loading indicator. The
// result is the device's network reachability after the wait, not the success of the time request.
// The build can therefore go on without a server time, and GetUserDate falls back to the device
// clock.
core::Task<bool> DailyPage::CheckConnection() {
    const auto alive = GetCancellationTokenOnDestroy();
    Show(loadingIndicator, true);
    for (auto& object : onlineObjects)
        Show(object, false);
    for (auto& object : offlineObjects)
        Show(object, false);
    if (timeController_) {
        // The local copy keeps the controller alive across the wait, and the result stays in a
        // local until the page is known to exist.
        auto controller = timeController_;
        auto fetched = co_await controller->GetServerTime();
        if (alive.IsCancellationRequested()) co_return false;
        serverTime = std::move(fetched);
    }
    Show(loadingIndicator, false);
    const bool online = HasInternet();
    for (auto& object : onlineObjects)
        Show(object, online);
    for (auto& object : offlineObjects)
        Show(object, !online);
    co_return online;
}

// The server date corrects the device clock through PlayerDate. Until a server time has been
// stored, the device's local time is used as it is.
std::chrono::system_clock::time_point DailyPage::GetUserDate() const {
    const auto local = core::DeviceClock::Current().localNow();
    return serverTime ? PlayerDate(local, serverTime->ServerDate()) : local;
}

// Stops without touching the month's data when the page is gone, the device is offline or no
// profile is loaded. By then CheckConnection has already switched the online and offline objects.
core::Task<void> DailyPage::GenerateDailyChallengePage() {
    const auto alive = GetCancellationTokenOnDestroy();
    const bool online = co_await CheckConnection();
    if (alive.IsCancellationRequested() || !online) co_return;
    const auto user = userController_ ? userController_->User() : nullptr;
    if (!user) {
        core::Log::Warning("Daily page: no player profile yet; the page keeps its last state");
        co_return;
    }
    // The month key, the progress bits, the calendar and later the trophy save all start from this
    // one date, so they agree even if midnight passes while the page is open.
    userDateTime = GetUserDate();
    const auto today = ToCivil(userDateTime);
    todaysKey = MonthKey(today.year, today.month);
    dayDataInMonth = MonthValue(user->DailyProgress(), todaysKey);
    // Cleared to find out whether Init reports a selection: a cell click fired during Init reaches
    // OnDateCellClicked, which sets the flag again.
    selectionReported_ = false;
    if (auto* grid = calendar.Get()) {
        grid->Init(userDateTime, dayDataInMonth);
        // A day that was already selected stays silent; its state may have changed since.
        if (!selectionReported_)
            if (auto* cell = grid->SelectedCell())
                OnDateCellClicked(DateCellClickedSignal{cell->Day(), cell->State(), cell->IsCurrentDay()});
    }
    trophyData = static_cast<std::int32_t>(MonthValue(user->DailyTrophies(), todaysKey));
    // Has to come first of these four calls: it sets the win counts, the month's length and the
    // number of days won, which the other three read.
    UpdateProgressBar();
    UpdateBadges();
    UpdateProgressbarTexts();
    CheckDailyButtonNotification();
}

void DailyPage::UpdateProgressBar() {
    const auto today = ToCivil(userDateTime);
    totalDaysInMonth = calendar ? calendar->GetTotalMonthDays() : DaysInMonth(today.year, today.month);
    const auto required = DaysRequiredToWin();
    // A list of the wrong length is only logged; the update goes on with whatever WinCounts makes
    // of it.
    if (static_cast<int>(required.size()) != kTrophyCount - 1)
        core::Log::Warning(fmt::format("Daily page: dailyChallengeDaysRequiredToWin holds {} thresholds, {} expected; "
                                       "the trophies it leaves out need every day of the month",
                                       required.size(), kTrophyCount - 1));
    progressBar.winCounts = WinCounts(required, totalDaysInMonth);
    // Each set bit counts as one won day, so a month value of binary 1011 gives 3.
    totalCompleted = CountSetBits(dayDataInMonth);
    if (auto* text = progressBar.playedDayCountText.Get()) text->setText(std::to_string(totalCompleted));
    const auto fills = SliderFills(progressBar.winCounts, static_cast<int>(progressBar.sliders.size()), totalCompleted,
                                   totalDaysInMonth);
    // The loop runs over the fills but indexes the sliders, so SliderFills must not return more
    // entries than the slider count passed to it.
    for (std::size_t i = 0; i < fills.size(); ++i) {
        auto* slider = progressBar.sliders[i].Get();
        if (!slider) continue;
        slider->setMinValue(fills[i].min);
        // Keeps the range from being empty. If a fill has min 10 and max 10, the slider gets a
        // maximum of about 10.0001. The limits are set before the value, so the value meets the
        // new range and not the previous one.
        slider->setMaxValue(std::max(fills[i].max, fills[i].min + 0.0001f));
        // Set without notifying, so a refresh does not look like a change made by the player.
        slider->SetValueWithoutNotify(fills[i].value);
    }
}

// Works from the stored win counts, so a language change can call it again without a rebuild. A
// count of 10 with the word "wins" reads "10 wins".
void DailyPage::UpdateProgressbarTexts() {
    const auto wins = Localized("wins");
    for (std::size_t i = 0; i < progressBar.winLimitTexts.size(); ++i) {
        auto* text = progressBar.winLimitTexts[i].Get();
        if (!text) continue;
        const int count = WinCountOf(progressBar.winCounts, static_cast<int>(i), totalDaysInMonth);
        text->setText(fmt::format("{} {}", count, wins));
    }
}

// Reads trophyData and the totals left by UpdateProgressBar. A claim calls it again after changing
// trophyData, without a network request.
void DailyPage::UpdateBadges() {
    const auto rewards = ClaimRewards();
    if (static_cast<int>(rewards.size()) < kTrophyCount)
        core::Log::Warning(fmt::format("Daily page: dailyChallengeClaimRewards holds {} rewards, {} expected; "
                                       "the trophies it leaves out pay nothing",
                                       rewards.size(), kTrophyCount));
    const auto gem = icons_ ? icons_->Get("gem") : nullptr;
    // Bounded by the scene's list and by the trophy count, so surplus badges are left alone and
    // missing ones do no harm.
    for (std::size_t i = 0; i < badges.size() && static_cast<int>(i) < kTrophyCount; ++i) {
        auto& badge = badges[i];
        const int trophy = static_cast<int>(i);
        const auto view =
            TrophyState(trophy, trophyData, totalCompleted, totalDaysInMonth, progressBar.winCounts, rewards);
        // The claimed and unclaimed pictures exclude each other, while the claim object is
        // switched separately by whether the trophy can be claimed now.
        Show(badge.claimedBadge, view.claimed);
        Show(badge.unclaimedBadge, !view.claimed);
        Show(badge.claimObject, view.claimable);
        if (auto* group = badge.rewardGroup.Get()) group->setAlpha(view.rewardOpacity);
        if (auto* text = badge.rewardText.Get()) {
            if (gem) text->setSprites({gem});
            text->setText(fmt::format("<sprite=0> {}", view.rewardGems));
        }
        const auto sprite = BadgeSprite(trophy);
        // The three pictures share one sprite. If there is none for this trophy and month, they
        // keep what they show.
        for (auto* image : {badge.claimedImage.Get(), badge.unclaimedImage.Get(), badge.claimImage.Get()})
            if (image && sprite) image->setSprite(sprite);
    }
}

// Sends nothing while the level warning is up, so a locked page does not announce an available
// daily level. It runs after each build and after each claim, since both can change the answer.
void DailyPage::CheckDailyButtonNotification() {
    if (auto* warning = dailyWarning.Get(); warning && warning->activeSelf()) return;
    const auto today = ToCivil(userDateTime);
    const bool available =
        IsDailyAvailable(dayDataInMonth, today.day, trophyData, totalDaysInMonth, progressBar.winCounts);
    if (signalBus_) signalBus_->TryFire(DailyLevelStatusChangedSignal{available});
}

std::shared_ptr<engine::Sprite> DailyPage::BadgeSprite(int trophy) const {
    // currentMonth is 0 until UpdateButtonTexts has run once; before that the month comes from the
    // player's date.
    const int month = currentMonth > 0 ? currentMonth : ToCivil(userDateTime).month;
    return badgeContainer ? badgeContainer->GetBadgeSprite(trophy, month) : nullptr;
}

std::string DailyPage::BadgeName(int trophy) const {
    const int month = currentMonth > 0 ? currentMonth : ToCivil(userDateTime).month;
    const auto key = badgeContainer ? badgeContainer->GetBadgeLocalizationID(trophy, month) : std::string();
    // An unknown trophy gives an empty name and not the lookup of an empty key.
    return key.empty() ? std::string() : Localized(key);
}

// Reached through the signal bus and also called directly by the build when the calendar reported
// no selection. The fields are set before the texts, because UpdateButtonTexts reads them.
void DailyPage::OnDateCellClicked(const DateCellClickedSignal& signal) {
    core::Log::Info(fmt::format("Daily Page; day clicked: {}", signal.dayIndex));
    selectedDay = signal.dayIndex;
    selectedCellState = signal.state;
    isCurrentDay = signal.isCurrentDay;
    selectionReported_ = true;
    UpdateButtonTexts();
}

void DailyPage::OnLocaleChanged(const foundation::LocaleChangedSignal&) {
    UpdateButtonTexts();
    UpdateProgressbarTexts();
}

// Does more than write texts: it also sets currentMonth, which the badges and LoadGameAsync use.
// For "March" and "14th" the play label is the play word followed by "March 14th", while the
// completed label puts its word after the date.
void DailyPage::UpdateButtonTexts() {
    currentMonth = calendar ? calendar->GetMonth() : ToCivil(userDateTime).month;
    core::Log::Info(fmt::format("currentMonth: {} | selectedCellState: {}", currentMonth, ToString(selectedCellState)));
    const auto month = Localized(fmt::format("month-{}", currentMonth));
    const auto ordinal =
        localizationService_ ? localizationService_->GetOrdinalNumberLocale(selectedDay) : std::to_string(selectedDay);
    const auto play = fmt::format("{} {} {}", Localized("play-button"), month, ordinal);
    const auto done = fmt::format("{} {} {}", month, ordinal, Localized("completed"));
    // The enum value serves as an index into playButtons, so the scene's list must follow the
    // enum's order.
    const auto shown = static_cast<std::size_t>(PlayButtonFor(selectedCellState, isCurrentDay));
    for (std::size_t i = 0; i < playButtons.size(); ++i) {
        if (auto* text = playButtons[i].text.Get())
            text->setText(i == static_cast<std::size_t>(DailyPlayButton::Completed) ? done : play);
        // At most one button shows, and none at all while selectedDay is 0, meaning that no day
        // has been selected yet.
        Show(playButtons[i].button, i == shown && selectedDay > 0);
    }
}

void DailyPage::ShowOfflineToast() {
    if (!feedbackService_) return;
    if (auto* toast = feedbackService_->Create<ui::ToastFeedback>(true)) toast->SetText("connect-to-internet").Appear();
}

void DailyPage::OnDailyPlayButtonClicked() {
    playTask_ = PlayAsync();
}

// Decides between a free start and a paid one. A past day that is NOT_COMPLETED needs a rewarded
// video first; today, or a past day in another state, goes straight to loading. An unpaid video,
// or no ad provider, starts nothing.
core::Task<void> DailyPage::PlayAsync() {
    if (!HasInternet()) {
        ShowOfflineToast();
        co_return;
    }
    core::Log::Info(fmt::format("Daily Play: day:{} isToday: {}", selectedDay, isCurrentDay ? "True" : "False"));
    // Tested after the network check, so a tap made offline still gets its toast. While a video is
    // pending, further taps end here.
    if (_isClicked) co_return;
    _isClicked = true;
    if (!isCurrentDay && selectedCellState == DateCellState::NOT_COMPLETED) {
        const auto alive = GetCancellationTokenOnDestroy();
        bool paid = false;
        if (adProvider_) {
            auto ads = adProvider_;
            paid = co_await ads->ShowRewarded(DailyLevelPlacement, core::Json());
        }
        if (alive.IsCancellationRequested()) co_return;
        // Started without waiting, so playTask_ finishes here while the level still loads; the
        // free path below awaits the load.
        if (paid) LoadGameAsync().Forget();
        _isClicked = false;
        co_return;
    }
    co_await LoadGameAsync();
}

core::Task<void> DailyPage::LoadGameAsync() {
    // Releases the click guard for the free path, which does not clear it itself.
    _isClicked = false;
    if (signalBus_) signalBus_->TryFire(OnGameLoaded{});
    if (menuService_) menuService_->HideAll(false);
    if (!levelService_) {
        core::Log::Error("Daily page: no level service; the daily level cannot start");
        co_return;
    }
    const auto alive = GetCancellationTokenOnDestroy();
    // The year comes from the player's date, the month from the calendar through currentMonth, and
    // the day from the selection.
    const auto year = ToCivil(userDateTime).year;
    // The service outlives the page, which goes with the home screen.
    auto levelService = levelService_;
    co_await levelService->LoadDailyLevel(year, currentMonth, selectedDay, isCurrentDay);
    if (alive.IsCancellationRequested()) co_return;
    // Keeps the task open for a few more frames after the load, and only if the page still exists.
    co_await core::Tasks::DelayFrame(kLoadFrames, alive);
}

void DailyPage::OnTrophyButtonClicked() {
    if (!popupService_) return;
    popupService_->Show<TrophyPopup>().Forget();
}

void DailyPage::OnTrophyClaimButtonClicked(int buttonIndex) {
    core::Log::Info(fmt::format("Trophy claim button clicked: {}", buttonIndex));
    claimTask_ = OpenClaimPopup(buttonIndex);
}

// Creating the popup takes time, and it is handed a raw pointer to this page, so the destroy check
// must come before SetData. The data is set before Appear so that the popup opens with its trophy.
core::Task<void> DailyPage::OpenClaimPopup(int trophy) {
    if (!popupService_) co_return;
    const auto alive = GetCancellationTokenOnDestroy();
    auto popups = popupService_;
    auto* popup = co_await popups->Create<DailyClaimRewardPopup>();
    if (alive.IsCancellationRequested() || !popup) co_return;
    popup->SetData(this, trophy, BadgeSprite(trophy), BadgeName(trophy));
    popup->Appear();
}

// Returns false for an index out of range as well as for a trophy already claimed. The range is
// tested first, so the bit check never sees a bad index.
bool DailyPage::OnTrophyClaimButtonConfirmed(int badgeIndex) {
    if (badgeIndex < 0 || badgeIndex >= kTrophyCount || IsBitSet(trophyData, badgeIndex)) {
        core::Log::Warning(fmt::format("Daily page: trophy {} is already claimed this month", badgeIndex));
        return false;
    }
    // Recorded locally before the save is sent, so a second confirmation is refused even while the
    // save is still running.
    trophyData = WithBit(trophyData, badgeIndex);
    const auto today = ToCivil(userDateTime);
    // Saved under the month the page was built for, not the month the clock shows now. The save is
    // not awaited.
    if (userController_) userController_->SetDailyTrophies(today.year, today.month, trophyData).Forget();
    UpdateBadges();
    CheckDailyButtonNotification();
    return true;
}

void DailyPage::OnInfoButtonClicked() {
    if (auto* panel = infoPanel.Get()) panel->Appear();
}

void DailyPage::PlayTodayInstantly() {
    if (!HasInternet()) {
        ShowOfflineToast();
        return;
    }
    playTask_ = PlayTodayAsync();
}

// Selects today first and refreshes next, so the cell's state is current before the usual play
// path decides how to start.
core::Task<void> DailyPage::PlayTodayAsync() {
    const auto alive = GetCancellationTokenOnDestroy();
    if (auto* grid = calendar.Get()) grid->SelectToday();
    refreshSource_.Cancel();
    refreshSource_ = core::CancellationTokenSource();
    co_await TryGenerateDailyChallengePage(refreshSource_.Token());
    // Only destruction ends it here. If the connection dropped during the refresh, the play
    // handler makes its own check and shows the toast.
    if (alive.IsCancellationRequested()) co_return;
    OnDailyPlayButtonClicked();
}

void DailyPage::AutoPlayToday() {
    // Selects only: the tutorial that calls it leaves the start to the player.
    if (auto* grid = calendar.Get()) grid->SelectToday();
}

} // namespace screens
