/*
 * Shows a finished season's result and closes after the reward has been seen to arrive. Initialize
 * fills in what the user data already holds, then starts SetUp, which waits for the league to get
 * its name and cup colour and reports to analytics. The done button leads either straight to
 * closing or through the reward flight. The coroutines share one cancellation source, which
 * OnDestroy cancels, so none of them carries on with a destroyed popup.
 */
#include "leagues/SeasonEndedPopup.h"

#include "analytics/IAnalyticsProvider.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "leagues/ILeagueController.h"
#include "leagues/LeaguePorts.h"
#include "leagues/LeagueViews.h"
#include "ui/feedback/FeedbackService.h"

namespace leagues {

using namespace views;

void SeasonEndedPopup::Construct(core::Optional<ILeagueController> leagueController,
                                 core::Optional<cloud::IUserController> userController,
                                 core::Optional<foundation::LocalizationService> localization,
                                 core::Optional<ui::FeedbackService> feedbackService,
                                 core::Optional<ISeasonRewardFlight> rewardFlight) {
    leagueController_ = leagueController;
    userController_ = userController;
    localization_ = localization;
    feedbackService_ = feedbackService;
    rewardFlight_ = rewardFlight;
}

void SeasonEndedPopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void SeasonEndedPopup::Initialize() {
    BasePopup::Initialize();
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user) return;
    // Acknowledged before anything is shown: closing the game now does not bring the popup back.
    userController_->SetOldLeague(user->OldLeague());
    userController_->SetLeague(user->League());
    if (auto* button = doneButton.Get()) {
        // The handler keeps a checked reference rather than a bare `this`, so a click that comes
        // after the popup is gone does nothing.
        engine::ObjectRef<SeasonEndedPopup> self(this);
        KeepUntilDestroyed(button->onClick.Add([self] {
            if (self) self->OnDoneButtonClicked();
        }));
    }
    SetRankText(user->LastRank());
    SetPrizeText(user->LeagueReward());
    // Has to run before SetUp starts, because SetUp sends and logs the outcome stored here.
    SetProgressDetails(user->OldLeague(), user->League());
    ToastWhenOffline(feedbackService_.get());
    setUp_ = SetUp(cts_.Token());
}

void SeasonEndedPopup::OnDestroy() {
    cts_.Cancel();
    BasePopup::OnDestroy();
}

void SeasonEndedPopup::SetRankText(std::int32_t lastRank) {
    // Places count from 0, so 0 reads "1" and 11 reads "12". A negative value means there is no
    // place and hides the whole line.
    if (rankContent) rankContent->gameObject().SetActive(lastRank >= 0);
    if (rankText) rankText->setText(std::to_string(lastRank >= 0 ? lastRank + 1 : 1));
}

void SeasonEndedPopup::SetPrizeText(std::int32_t reward) {
    // A reward of 0 is still shown; only a negative one hides the line.
    if (prizeContent) prizeContent->gameObject().SetActive(reward >= 0);
    if (prizeText) prizeText->setText(std::to_string(reward >= 0 ? reward : 0));
}

void SeasonEndedPopup::SetProgressDetails(std::int32_t oldLeague, std::int32_t league) {
    seasonProgressState_ = SeasonProgressOf(oldLeague, league);
    // All outcomes have their own ribbon and arrow in the same spot, so the others must be
    // switched off as well as the right one on.
    for (auto& details : progressDetailsList) {
        const bool shown = details.progressState == seasonProgressState_;
        if (details.ribbon) details.ribbon->gameObject().SetActive(shown);
        if (details.arrow) details.arrow->gameObject().SetActive(shown);
    }
}

core::Task<void> SeasonEndedPopup::SetUp(core::CancellationToken token) {
    try {
        // Initialize starts this only after it has found a user, so the controller is not tested
        // again.
        auto user = userController_->User();
        // Copied before the wait, so the event and the log report the season as it stood when the
        // popup opened.
        const std::int32_t leagueId = user->League(), lastRank = user->LastRank();
        League league;
        if (leagueController_) {
            auto byId = leagueController_->GetLeagueByID(leagueId, token);
            league = co_await byId;
        }
        // Nothing of the popup may be touched after the wait until this has passed.
        token.ThrowIfCancellationRequested();
        CurrentLeaderboardType = LeaderboardTypeOf(league.id);
        if (leaderboardNameText) {
            // A league without a title, as when its data is missing, reads "-"; a title without a
            // translation shows its key.
            leaderboardNameText->setText(league.title.empty() ? std::string("-") : league.DisplayName([this](const std::string& key) {
                const std::string text = localization_ ? localization_->GetLocalizedString(key, "UI") : std::string();
                return text.empty() ? key : text;
            }));
        }
        auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
        // The event is skipped when there is no gateway or no analytics. It carries the place
        // counted from 0, while the log line below adds 1.
        if (auto analytics = gateway ? gateway->Services().Analytics() : nullptr)
            analytics->TrackEvent("league_end", core::Json{{"league_state", ToString(seasonProgressState_)},
                                                           {"league_placement", lastRank}});
        if (cupIcon) cupIcon->setColor(TierColor(CurrentLeaderboardType));
        core::Log::Info(std::string("SeasonEndedPopup: ") + ToString(seasonProgressState_) + ", place " +
                        std::to_string(lastRank + 1) + ", league " + std::to_string(leagueId));
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("SeasonEndedPopup: the set-up ended early: ") + e.what());
    }
}

void SeasonEndedPopup::OnDoneButtonClicked() {
    // Disabled before anything else, so a second tap cannot start another reward flight while the
    // first is under way.
    if (auto* button = doneButton.Get()) button->setInteractable(false);
    // If the flight has not reported its landing after five seconds, the popup is still open and
    // the button can be tapped again.
    reenable_ = ReenableDone(cts_.Token());
    auto user = userController_ ? userController_->User() : nullptr;
    const std::int32_t reward = user ? user->LeagueReward() : 0;
    // With nothing to fly, the popup closes at once, without the pause.
    if (reward < 1) {
        Disappear();
        return;
    }
    doneWork_ = CloseAfterReward(reward, cts_.Token());
}

core::Task<void> SeasonEndedPopup::ReenableDone(core::CancellationToken token) {
    // Cancelling ends the wait with an exception, so the button is not touched once the popup is
    // being destroyed.
    co_await core::Tasks::Delay(5, token);
    if (auto* button = doneButton.Get()) button->setInteractable(true);
}

core::Task<void> SeasonEndedPopup::CloseAfterReward(std::int32_t reward, core::CancellationToken token) {
    // The server has already added the reward to the balance; it is only shown arriving. Without a
    // gem counter to fly to, the popup closes after the same pause.
    core::TaskCompletionSource<void> arrived;
    // The flight starts only when there are both a service and an icon to start from. The callback
    // holds its own copy of `arrived`, which completes the same task that is awaited below. When
    // FlyReward returns false, that task is not awaited, as it might never complete.
    const bool flying = rewardFlight_ && prizeIcon &&
                        rewardFlight_->FlyReward(reward, prizeIcon->transform(), [arrived]() mutable { arrived.TrySetResult(); });
    core::Log::Info("SeasonEndedPopup: " + std::to_string(reward) + " gems shown arriving" +
                    (flying ? "" : " (no gem counter on screen)"));
    if (flying) {
        // The landing is reported from outside; tying the wait to the token lets it end when the
        // popup is destroyed before the callback comes.
        auto landed = core::Tasks::WithCancellation(arrived.GetTask(), token);
        co_await landed;
    }
    // Both paths pass through this pause. Cancelling during it throws, so Disappear is not called
    // on a popup that is being destroyed.
    co_await core::Tasks::Delay(0.5, token);
    Disappear();
}

namespace {

// Builds the fixed parts once for the template and stores them in the popup's references; the
// texts given here are placeholders until Initialize and SetUp replace them.
void BuildSeasonEndedPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<SeasonEndedPopup>();
    // The done button closes through the popup's own handler, after the reward.
    auto frame = MakePopupFrame(root, popup, {900, 1300}, "DoneButton", "Done", false);
    auto& panel = *frame.panel;
    popup.doneButton = frame.closeButton;
    Label("Title", panel, "Season ended", {0, 540}, {800, 90}, 64);
    popup.cupIcon = &Box("CupIcon", panel, {0, 360}, {200, 200}, TierColor(LeaderboardType::Bronze));
    popup.leaderboardNameText = &Label("LeagueName", panel, "-", {0, 200}, {800, 80}, 56);
    struct Outcome {
        SeasonProgressState state;
        const char* name;
        const char* caption;
        engine::Color color;
    };
    // One entry per outcome. A state without an entry would leave the popup with no ribbon and no
    // arrow, since SetProgressDetails shows only an exact match.
    const Outcome outcomes[] = {{SeasonProgressState::Promoted, "Promoted", "Promoted!", kUp},
                                {SeasonProgressState::Demoted, "Demoted", "Demoted", kDown},
                                {SeasonProgressState::NotChanged, "NotChanged", "You stay in your league",
                                 engine::Color::FromBytes(0x95, 0xA5, 0xA6)}};
    for (const auto& outcome : outcomes) {
        auto& ribbon = Box(std::string("Ribbon") + outcome.name, panel, {0, 90}, {700, 90}, outcome.color);
        Label("Caption", ribbon.transform(), outcome.caption, {0, 0}, {680, 80}, 44).setColor(kRow);
        const bool up = outcome.state == SeasonProgressState::Promoted;
        auto& arrow = Label(std::string("Arrow") + outcome.name, panel,
                            outcome.state == SeasonProgressState::NotChanged ? "=" : (up ? "^" : "v"),
                            {300, 360}, {120, 120}, 96);
        arrow.setColor(outcome.color);
        // The order follows the fields of ProgressDetails: state, ribbon, arrow. The caption is a
        // child of the ribbon, so it is hidden and shown with it.
        popup.progressDetailsList.push_back({outcome.state, &ribbon.rectTransform(), &arrow.rectTransform()});
    }
    auto& rank = engine::MakeUiElement("RankContent", panel, {0, -60}, {800, 100});
    Label("Caption", rank, "Final place", {-150, 0}, {400, 80}, 44, engine::TextAlignment::Left);
    popup.rankText = &Label("RankText", rank, "1", {250, 0}, {200, 80}, 56);
    // The caption and the number hang under this one element, which lets SetRankText hide the line
    // as a whole.
    popup.rankContent = &rank;
    auto& prize = engine::MakeUiElement("PrizeContent", panel, {0, -200}, {800, 100});
    Label("Caption", prize, "Reward", {-150, 0}, {400, 80}, 44, engine::TextAlignment::Left);
    // Also the starting point of the reward flight; without it CloseAfterReward only pauses and
    // closes.
    popup.prizeIcon = &Box("PrizeIcon", prize, {170, 0}, {60, 60}, engine::Color::FromBytes(0x2E, 0xCC, 0x71))
                           .rectTransform();
    popup.prizeText = &Label("PrizeText", prize, "0", {280, 0}, {160, 80}, 56);
    popup.prizeContent = &prize;
}

} // namespace

void EnsureSeasonEndedPopupTemplate() {
    // Without a current world there is nowhere to register, so the call does nothing.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce(SeasonEndedPopup::TemplateName, BuildSeasonEndedPopup);
}

} // namespace leagues
