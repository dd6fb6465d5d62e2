/*
 * Shows the season-ended popup in a test scene and follows it from opening to destruction. A stub
 * user controller supplies the result and records what the popup acknowledges, a stub league
 * controller supplies the league's name, and a recording flight stands in for the reward
 * animation. Show fills the profile, opens the popup through the popup service and runs the scene
 * briefly, after which the tests read its parts or press Done. Closing depends on simulated time,
 * so the RunSeconds calls between assertions are part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContextService.h"
#include "leagues/ILeagueController.h"
#include "leagues/LeaguePorts.h"
#include "leagues/SeasonEndedPopup.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "ui/popups/PopupService.h"

namespace {

using leagues::SeasonProgressState;

// The profile holds the season's result; the acknowledged pair is what the popup writes back.
class ResultUser final : public testsupport::NullUserController {
public:
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    // Starts as (-1, -1), nothing acknowledged, so the first values seen here must have been
    // written by the popup.
    std::int32_t acknowledgedOld = -1, acknowledgedLeague = -1;
    std::shared_ptr<cloud::User> User() const override { return user; }
    std::int32_t OldLeague() const override { return acknowledgedOld; }
    std::int32_t League() const override { return acknowledgedLeague; }
    void SetOldLeague(std::int32_t value) override { acknowledgedOld = value; }
    void SetLeague(std::int32_t value) override { acknowledgedLeague = value; }
};

// Answers with finished tasks, so the popup needs no database. Each id yields Silver level 2,
// which is why the tests expect the name "silver 2" whatever league they show.
class Definitions final : public leagues::ILeagueController {
public:
    core::Task<std::optional<core::UtcTime>> GetLeagueEndTime(std::int32_t, core::CancellationToken) override {
        return core::Tasks::FromResult(std::optional<core::UtcTime>());
    }
    core::Task<leagues::League> GetLeagueByID(std::int32_t id, core::CancellationToken) override {
        leagues::League league;
        league.id = id;
        league.title = "Silver";
        league.level = 2;
        return core::Tasks::FromResult(league);
    }
    core::Task<std::vector<leagues::League>> GetLeagues(bool, core::CancellationToken) override {
        return core::Tasks::FromResult(std::vector<leagues::League>());
    }
    core::Task<bool> ChangeLeagueAndRoom(std::int32_t, std::string, core::CancellationToken) override {
        return core::Tasks::FromResult(true);
    }
};

// Keeps the flight it was asked for; the test lands it.
class RecordingFlight final : public leagues::ISeasonRewardFlight {
public:
    // Stores the landing callback without calling it, so the test decides when the reward arrives.
    // The return value tells the popup whether a flight started.
    bool FlyReward(std::int32_t reward, engine::Transform& from, std::function<void()> onArrived) override {
        rewards.push_back(reward);
        fromName = from.gameObject().name();
        arrive = std::move(onArrived);
        return counterOnScreen;
    }
    // Set to false to play a screen without a gem counter: the request is still recorded, but no
    // landing should be waited for.
    bool counterOnScreen = true;
    std::vector<std::int32_t> rewards;
    std::string fromName;
    std::function<void()> arrive;
};

class SeasonEndedPopupTest : public testsupport::SceneFixture {
protected:
    // The template and the bindings must be in place before a popup is shown. No reward flight is
    // bound here, so tests run without one unless they bind their own.
    SeasonEndedPopupTest() {
        leagues::EnsureSeasonEndedPopupTemplate();
        main->Bind<ui::PopupService::Settings>().FromInstance(std::make_shared<ui::PopupService::Settings>());
        main->Bind<foundation::ContextService>().FromInstance(context);
        main->Bind<cloud::IUserController>().FromInstance(userController);
        main->Bind<leagues::ILeagueController>().FromInstance(std::make_shared<Definitions>());
        context->AddContainer(main);
        popups = main->Instantiate<ui::PopupService>();
        popups->SetCanvas(&engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>());
    }
    // Fills the profile first, because the popup takes its result from there, then gives it half a
    // second to open. Returns null if it has not finished opening by then, so callers check the
    // pointer before using it.
    leagues::SeasonEndedPopup* Show(int oldLeague, int league, int lastRank, int reward) {
        userController->user->SetOldLeague(oldLeague);
        userController->user->SetLeague(league);
        userController->user->SetLastRank(lastRank);
        userController->user->SetLeagueReward(reward);
        auto shown = popups->Show<leagues::SeasonEndedPopup>();
        RunSeconds(0.5);
        return shown.IsCompleted() ? shown.Result().Get() : nullptr;
    }
    // Looks at the part's own active flag and ignores whether a parent is hidden.
    static bool Shown(const engine::ObjectRef<engine::RectTransform>& part) { return part->gameObject().activeSelf(); }

    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    std::shared_ptr<ResultUser> userController = std::make_shared<ResultUser>();
    std::shared_ptr<ui::PopupService> popups;
};

TEST_F(SeasonEndedPopupTest, ShowsTheResultAndAcknowledgesItAtOnce) {
    struct Case {
        int oldLeague, league, lastRank, reward;
        SeasonProgressState state;
        const char* rank;
        bool rankShown;
        const char* prize;
        bool prizeShown;
    };
    // The stored rank counts from zero: 0 shows as 1 and 7 as 8, while -1 means no rank and hides
    // that block. A reward of 0 is still shown, but -5 is displayed as 0 and its block hidden.
    const Case cases[] = {{3, 4, 0, 300, SeasonProgressState::Promoted, "1", true, "300", true},
                          {4, 4, -1, 0, SeasonProgressState::NotChanged, "1", false, "0", true},
                          {4, 3, 7, -5, SeasonProgressState::Demoted, "8", true, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldLeague) + "->" + std::to_string(c.league));
        auto* popup = Show(c.oldLeague, c.league, c.lastRank, c.reward);
        ASSERT_NE(popup, nullptr);
        // Checked before Done is pressed: opening the popup is enough to acknowledge the result.
        EXPECT_EQ(userController->acknowledgedOld, c.oldLeague);
        EXPECT_EQ(userController->acknowledgedLeague, c.league);
        EXPECT_EQ(popup->ProgressState(), c.state);
        for (const auto& details : popup->progressDetailsList) {
            // Exactly the ribbon and arrow of the current state may be active; those of the other
            // states must be off.
            EXPECT_EQ(Shown(details.ribbon), details.progressState == c.state);
            EXPECT_EQ(Shown(details.arrow), details.progressState == c.state);
        }
        EXPECT_EQ(popup->rankText->text(), c.rank);
        EXPECT_EQ(Shown(popup->rankContent), c.rankShown);
        EXPECT_EQ(popup->prizeText->text(), c.prize);
        EXPECT_EQ(Shown(popup->prizeContent), c.prizeShown);
        EXPECT_EQ(popup->leaderboardNameText->text(), "silver 2");
        // Closes this popup and lets it finish before the next case opens its own.
        popup->Disappear();
        RunSeconds(1);
    }
}

TEST_F(SeasonEndedPopupTest, DoneClosesAtOnceWithoutARewardAndAfterItsFlightWithOne) {
    // The reference turns false once the popup is destroyed, which lets the test ask whether it is
    // gone; a raw pointer could not tell.
    engine::ObjectRef<leagues::SeasonEndedPopup> none(Show(0, 0, 12, 0));
    ASSERT_TRUE(none);
    none->doneButton->Press();
    // Pressing Done disables the button immediately, so a second press cannot start another close.
    EXPECT_FALSE(none->doneButton->interactable());
    RunSeconds(1);
    EXPECT_FALSE(none);

    engine::ObjectRef<leagues::SeasonEndedPopup> rewarded(Show(0, 1, 0, 300));
    ASSERT_TRUE(rewarded);
    EXPECT_EQ(rewarded->CurrentLeaderboardType, leagues::LeaderboardType::Silver);
    rewarded->doneButton->Press();
    RunSeconds(0.3);
    // With a reward but no flight bound, the popup is still fully visible after 0.3 seconds and
    // gone 1.5 seconds later.
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(rewarded->UIState(), ui::UIState::IsVisible);
    RunSeconds(1.5);
    EXPECT_FALSE(rewarded);
}

TEST_F(SeasonEndedPopupTest, TheRewardFliesFromThePrizeIconAndThePopupClosesHalfASecondAfterItLands) {
    auto flight = std::make_shared<RecordingFlight>();
    // Bound before the popup is shown, so that the popup can find the flight.
    main->Bind<leagues::ISeasonRewardFlight>().FromInstance(flight);
    engine::ObjectRef<leagues::SeasonEndedPopup> popup(Show(3, 4, 2, 300));
    ASSERT_TRUE(popup);
    popup->doneButton->Press();
    ASSERT_EQ(flight->rewards, std::vector<std::int32_t>{300});
    EXPECT_EQ(flight->fromName, "PrizeIcon");
    // Far longer than the closing pause, which shows that the popup waits for the landing and not
    // for a timer.
    RunSeconds(3);
    EXPECT_TRUE(popup) << "open while the pieces fly";
    // The pause starts here: the popup is still open after 0.3 seconds and gone after 0.9.
    flight->arrive();
    RunSeconds(0.3);
    EXPECT_TRUE(popup);
    RunSeconds(0.6);
    EXPECT_FALSE(popup);

    // No gem counter to fly to: the popup closes after the pause alone.
    flight->counterOnScreen = false;
    engine::ObjectRef<leagues::SeasonEndedPopup> unflown(Show(3, 4, 2, 300));
    ASSERT_TRUE(unflown);
    unflown->doneButton->Press();
    // The second request was made and turned down. Its callback is never called, so the close that
    // follows cannot depend on a landing.
    EXPECT_EQ(flight->rewards.size(), 2u);
    RunSeconds(1.5);
    EXPECT_FALSE(unflown);
}

} // namespace
