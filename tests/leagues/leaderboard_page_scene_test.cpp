// The leaderboard page over a room served by a stand-in: the header view it picks (the league's or
// the unranked one), one room fetch at a time with its guard running out after 3 seconds, the list
// back at its top when the page is selected again, and drags over the list inside a pager.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "leagues/ILeagueController.h"
#include "leagues/LeaderboardHeader.h"
#include "leagues/LeaguePages.h"
#include "leagues/LeaguePorts.h"
#include "support/NullUserController.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace {

using leagues::LeaderboardType;

// The signed-in user. The Id "me" has to match the one Room gives its entry at playerRank, or the
// page would not find the player among the rows.
class Player final : public testsupport::NullUserController {
public:
    Player() {
        user->Id = "me";
        user->SetLeague(1);
    }
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    std::shared_ptr<cloud::User> User() const override { return user; }
};

// A room of `size` players ranked by place, the player at `playerRank`; a fetch can be held open.
class Room final : public leagues::ILeaderboardService {
public:
    // Plain switches that are read at each call, so a test can change them between two calls of
    // Show without building the page again.
    bool inLeague = true, running = true, holdFetches = false;
    int size = 50, playerRank = 20, fetches = 0;
    // One entry for each fetch made while holdFetches is set. Entries stay in the list after being
    // answered.
    std::vector<core::TaskCompletionSource<std::shared_ptr<leagues::LeaderboardRoom>>> held;

    std::shared_ptr<leagues::LeaderboardRoom> Ranked() const {
        auto room = std::make_shared<leagues::LeaderboardRoom>();
        for (int rank = 1; rank <= size; ++rank) {
            // Scores fall as places go down, from 999 at rank 1 to 950 at rank 50, so ordering by
            // score and ordering by rank agree.
            auto player = std::make_shared<leagues::BaseLeaderboardUser>(
                rank == playerRank ? "me" : "p" + std::to_string(rank), "Player " + std::to_string(rank),
                static_cast<std::int64_t>(1000 - rank));
            player->rank = rank;
            player->playedGame = 3;
            room->push_back(player);
        }
        return room;
    }
    // Held fetches are counted too, so the counter tells how often the page asked, not how often
    // it was answered.
    core::Task<std::shared_ptr<leagues::LeaderboardRoom>> FetchRoom(float) override {
        ++fetches;
        if (!holdFetches) return core::Tasks::FromResult(Ranked());
        held.emplace_back();
        return held.back().GetTask();
    }
    // Uses the Try form because answered entries stay in the list: a second release meets the
    // first fetch again and has to pass over it quietly.
    void ReleaseHeld() {
        for (auto& fetch : held)
            fetch.TrySetResult(Ranked());
    }
    // With no cached room reported, the page has no reason to skip a fetch, which keeps the fetch
    // counts in the tests exact.
    bool HasRoomCache(float) const override { return false; }
    core::Task<bool> CheckIsLeaguesActive() override { return core::Tasks::FromResult(running); }
    bool IsInLeague() const override { return inLeague; }
    bool IsLeaguesActive() const override { return running; }
    void SetCurrentUser(std::optional<std::string>, std::string) override {}
    core::Task<void> SetLeagueAndRoom(std::string, std::string) override { return core::Tasks::CompletedTask(); }
    core::Task<bool> AddScore(std::int64_t) override { return core::Tasks::FromResult(true); }
    core::Task<bool> DeleteUserRecord() override { return core::Tasks::FromResult(true); }
    OnCurrentUserChange onCurrentUserChange() const override { return {}; }
    void setOnCurrentUserChange(OnCurrentUserChange) override {}
    core::Task<std::shared_ptr<leagues::ILeaderboardUser>> FetchUser() override {
        return core::Tasks::FromResult(std::shared_ptr<leagues::ILeaderboardUser>());
    }
    core::Task<void> SetUsername(std::string) override { return core::Tasks::CompletedTask(); }
};

// Silver 1 with five places up and five down; the season ends 2 days, 5 hours and 7 minutes after
// it is first asked.
class Definitions final : public leagues::ILeagueController {
public:
    core::Task<std::optional<core::UtcTime>> GetLeagueEndTime(std::int32_t, core::CancellationToken) override {
        using namespace std::chrono;
        // Fixed at the first question and returned unchanged afterwards, so time that passes in a
        // test really shortens the season. 53 hours are 2 days and 5 hours, and the extra 30
        // seconds keep the text at 7 minutes while the first frames run.
        if (!end) end = engine::Time::utcNow() + hours(53) + minutes(7) + seconds(30);
        return core::Tasks::FromResult(end);
    }
    std::optional<core::UtcTime> end;
    core::Task<leagues::League> GetLeagueByID(std::int32_t id, core::CancellationToken) override {
        leagues::League league;
        // The player is in league 1, so the page receives id 3.
        league.id = id + 2; // 3: a Silver league
        league.title = "Silver";
        league.level = 1;
        // With places both up and down, the list holds two rows besides the 50 players, hence the
        // 52 the tests expect.
        league.raisingUserCount = 5;
        league.fallingUserCount = 5;
        return core::Tasks::FromResult(league);
    }
    core::Task<std::vector<leagues::League>> GetLeagues(bool, core::CancellationToken) override {
        return core::Tasks::FromResult(std::vector<leagues::League>());
    }
    core::Task<bool> ChangeLeagueAndRoom(std::int32_t, std::string, core::CancellationToken) override {
        return core::Tasks::FromResult(true);
    }
};

// Builds the page with its services bound in a container. The members are declared below the
// constructor but are initialized before its body runs, so the bus, room and container are ready
// to bind there.
class LeaderboardPageTest : public testsupport::InputSceneFixture {
protected:
    LeaderboardPageTest() {
        // Declared before the page is injected, so the signal is known by the time anything
        // listens for it or fires it.
        bus->DeclareSignal<foundation::LocaleChangedSignal>();
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<cloud::IUserController>().FromInstance(player);
        container->Bind<leagues::ILeaderboardService>().FromInstance(room);
        container->Bind<leagues::ILeagueController>().FromInstance(std::make_shared<Definitions>());
        auto& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        // Feedback such as the offline toast is made from this pool, which needs the container and
        // a parent object in the scene.
        pool = std::make_shared<ui::BaseFeedback::FeedbackPool>(container, &engine::GameObject::Create("Pool").transform(),
                                                                nullptr);
        feedbacks->Construct(
            core::Optional<ui::BaseFeedback::FeedbackPool>(pool),
            core::Optional<ui::FeedbackService::Settings>(std::make_shared<ui::FeedbackService::Settings>()));
        feedbacks->SetCanvas(&canvas);
        container->Bind<ui::FeedbackService>().FromInstance(feedbacks);
        page = &leagues::MakeLeaderboardPage(canvas.transform());
        // Comes last, since injection can hand over just what has been bound by then.
        page->InjectFrom(*container);
    }
    // Counts the views actually in the container, which reveals an old header left behind when a
    // new one is made.
    std::size_t HeaderViews() const { return page->leaderboardHeaderContainer->childCount(); }
    // Zero is the top of the list, and the value grows as the list is scrolled down.
    float ScrollY() const { return page->content->anchoredPosition().y; }

    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Room> room = std::make_shared<Room>();
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<ui::BaseFeedback::FeedbackPool> pool;
    std::shared_ptr<ui::FeedbackService> feedbacks = std::make_shared<ui::FeedbackService>();
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    leagues::LeaderboardPage* page = nullptr;
};

TEST_F(LeaderboardPageTest, OutsideTheLeaguesTheUnrankedHeaderAndPanelShowAndNothingIsFetched) {
    struct Case {
        bool inLeague, running;
    };
    // Each case fails one condition and meets the other, so the unranked view must follow from
    // either of them alone.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        room->inLeague = c.inLeague;
        room->running = c.running;
        page->Show();
        // Building the page takes frames: the services answer through tasks, and the earlier
        // header has to be gone before the views are counted.
        RunFrames(2);
        auto* header = page->Header();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->leaderboardType, LeaderboardType::Unranked);
        EXPECT_EQ(header->gameObject().name(), "LeaderboardHeaderUnranked");
        EXPECT_EQ(header->leaderboardNameText->text(), "unranked");
        EXPECT_FALSE(header->leaderboardDurationText) << "no season to count down";
        EXPECT_TRUE(page->unrankedText->gameObject().activeSelf());
        EXPECT_TRUE(page->Rows().Data.empty());
        EXPECT_EQ(HeaderViews(), 1u) << "the earlier header is gone";
    }
    // Counted over both cases: a page without a league never asks for a room.
    EXPECT_EQ(room->fetches, 0);

    // In a running league the league's own view replaces it.
    room->inLeague = room->running = true;
    page->Show();
    RunFrames(2);
    auto* header = page->Header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->leaderboardType, LeaderboardType::Silver);
    EXPECT_EQ(header->leaderboardNameText->text(), "silver 1");
    ASSERT_TRUE(header->leaderboardDurationText);
    // The words are untranslated text keys. 53 hours, 7 minutes and 30 seconds come out as 2 days,
    // 5 hours and 7 minutes, with the seconds dropped.
    EXPECT_EQ(header->leaderboardDurationText->text(), "ends-in 2days-d 5hour-h 7minute-m");
    EXPECT_FALSE(page->unrankedText->gameObject().activeSelf());
    EXPECT_EQ(page->Rows().Data.size(), 52u);
    EXPECT_EQ(HeaderViews(), 1u);

    // The countdown does not tick; a change of language sets it anew.
    RunSeconds(125);
    EXPECT_EQ(header->leaderboardDurationText->text(), "ends-in 2days-d 5hour-h 7minute-m");
    // The text is worked out again from the same end time: 7 minutes 30 less the 125 seconds that
    // passed leaves 5 minutes 25, shown as 5.
    bus->Fire(foundation::LocaleChangedSignal{"en", "de"});
    RunFrames(1);
    EXPECT_EQ(header->leaderboardDurationText->text(), "ends-in 2days-d 5hour-h 5minute-m");
}

TEST_F(LeaderboardPageTest, AShowDuringAFetchFetchesNothingNewUntilTheGuardRunsOutAfterThreeSeconds) {
    // The first answer is kept back so that a second Show can fall in the middle of the fetch.
    room->holdFetches = true;
    page->Show();
    RunFrames(2);
    EXPECT_EQ(room->fetches, 1);
    EXPECT_TRUE(page->IsFetching());
    EXPECT_TRUE(page->loading->gameObject().activeSelf());
    RunSeconds(1);
    page->Show(); // cancels the fetch under way; the guard turns the new one away
    RunFrames(2);
    EXPECT_EQ(room->fetches, 1);
    // The answer arrives for a fetch that was already cancelled, so it may neither fill the rows
    // nor open the guard early.
    room->ReleaseHeld();
    RunFrames(2);
    EXPECT_TRUE(page->Rows().Data.empty()) << "a cancelled fetch leaves the rows as they were";
    EXPECT_TRUE(page->loading->gameObject().activeSelf());
    EXPECT_TRUE(page->IsFetching());
    // Together with the second run before, this makes 3.1 seconds since the fetch began, just past
    // the guard's 3. The second Show did not start the count afresh.
    RunSeconds(2.1);
    EXPECT_FALSE(page->IsFetching()) << "released 3 seconds after the fetch began";
    page->Show();
    RunFrames(2);
    EXPECT_EQ(room->fetches, 2);
    // The first held fetch was answered earlier, so this reaches the second one, whose rows are
    // applied.
    room->ReleaseHeld();
    RunFrames(2);
    EXPECT_EQ(page->Rows().Data.size(), 52u);
    EXPECT_FALSE(page->loading->gameObject().activeSelf());
    EXPECT_FALSE(page->IsFetching()) << "the rows applied release the guard at once";
}

TEST_F(LeaderboardPageTest, SelectingThePageAgainBringsTheListBackToItsTopOnceBuilt) {
    page->OnPageBecameVisible(false);
    RunFrames(3);
    ASSERT_EQ(page->Rows().Data.size(), 52u);
    page->content->setAnchoredPosition({0, 2000});
    // A frame for the scroll view to correct the position if it lies outside the list. The check
    // after it proves that 2000 is within reach.
    RunFrames(1);
    ASSERT_FLOAT_EQ(ScrollY(), 2000);

    page->OnPageBecameVisible(false); // coming from another page keeps the place
    RunFrames(3);
    EXPECT_FLOAT_EQ(ScrollY(), 2000);
    // Keeping the place does not mean keeping the data: the page still fetched again when it
    // became visible.
    EXPECT_EQ(room->fetches, 2);

    page->OnPageReselected();
    RunFrames(3);
    // Selecting the page again fetches as well, so the return to the top has to hold after the new
    // rows are in.
    EXPECT_EQ(room->fetches, 3);
    EXPECT_FLOAT_EQ(ScrollY(), 0);

    // A row further down is centred, as far as the list reaches.
    page->ScrollToView(page->Rows().IndexOfRank(25));
    // The index is looked up from the rank, as rows that are not players make the two differ.
    EXPECT_GT(ScrollY(), 1000);
    page->ScrollToView(page->Rows().Data.size() - 1);
    // Centring the last row would pull the list beyond its end, so it stops at the bottom. The row
    // before it must stop at the same place.
    const float bottom = ScrollY();
    page->ScrollToView(page->Rows().Data.size() - 2);
    EXPECT_FLOAT_EQ(ScrollY(), bottom) << "the last rows cannot come to the middle";
}

TEST_F(LeaderboardPageTest, OfflineTheBuildTellsThePlayerToConnectAndGoesOnWithWhatTheServicesHold) {
    // Both kinds of header are tried, because being offline must change nothing about which one is
    // chosen.
    for (const bool inLeague : {true, false}) {
        room->inLeague = inLeague;
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        page->Show();
        RunFrames(2);
        auto* toast = engine::Object::FindObjectOfType<ui::ToastFeedback>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->notificationText->text(), "connect-to-internet");
        // Room answers without a network here, so the page has to show the full list and the toast
        // together, not one in place of the other.
        EXPECT_EQ(page->Header()->leaderboardType, inLeague ? LeaderboardType::Silver : LeaderboardType::Unranked);
        EXPECT_EQ(page->Rows().Data.size(), inLeague ? 52u : 0u);
        // Lets the toast run out, so the next pass finds its own and the final check finds none.
        RunSeconds(5);
    }
    // Reachability is set through a static call and outlasts the page, so it is put back before
    // the online case.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    page->Show();
    RunFrames(2);
    EXPECT_EQ(engine::Object::FindObjectOfType<ui::ToastFeedback>(), nullptr) << "online: no toast";
}

// Counts how often the page starts the popup sequence and shows nothing itself.
struct CountedRules final : leagues::ILeaderboardPopupRules {
    int starts = 0;
    void StartLeaderboardPopupSequence() override { ++starts; }
};

TEST_F(LeaderboardPageTest, EachShowRunsThePopupRulesWhenTheGameHasThem) {
    auto rules = std::make_shared<CountedRules>();
    container->Bind<leagues::ILeaderboardPopupRules>().FromInstance(rules);
    // The constructor injected the page before these rules were bound, so it is injected again to
    // pick them up. The other tests leave them unbound, and the page has to work without them.
    page->InjectFrom(*container);
    room->inLeague = room->running = true;
    page->Show();
    RunFrames(2);
    EXPECT_EQ(rules->starts, 1);
    // Selecting the page again counts as a show, so it starts the sequence a second time.
    page->OnPageReselected();
    RunFrames(2);
    EXPECT_EQ(rules->starts, 2) << "the rules' own counters decide how often a popup comes";
}

TEST_F(LeaderboardPageTest, UpAndDownDragsAnywhereOnTheListScrollItAndSidewaysOnesTurnThePagerAbove) {
    // The page inside a sideways pager, as on the home screen.
    auto& canvas = *page->transform().parent();
    auto& pagerRect = engine::StretchToParent(engine::MakeUiElement("Pager", canvas, {0, 0}, {0, 0}));
    // Alpha 0: the pager gets a graphic over its whole area without drawing anything across the
    // page.
    pagerRect.gameObject().AddComponent<engine::Image>().setColor(engine::Color(1, 1, 1, 0));
    auto& pager = pagerRect.gameObject().AddComponent<engine::ScrollRect>();
    // The pager moves sideways alone, which leaves vertical drags to the list inside it.
    pager.setVertical(false);
    // Without inertia the strip stops where the drag leaves it, so its position measures the drag
    // itself.
    pager.setInertia(false);
    // The strip is as wide as the pager and so has nowhere to scroll. A bounded movement would
    // pull it back and hide the sideways drag.
    pager.setMovementType(engine::ScrollRect::MovementType::Unrestricted);
    auto& strip = engine::StretchToParent(engine::MakeUiElement("Strip", pagerRect, {0, 0}, {0, 0}));
    pager.setContent(&strip);
    page->transform().SetParent(&strip, false);
    page->Show();
    RunFrames(3);
    ASSERT_EQ(page->Rows().Data.size(), 52u);

    // Gives a cell's position in the scene as a drag point. An absent cell fails the test and
    // yields the origin, so nothing reads through a null pointer.
    const auto at = [&](const std::string& name) {
        auto* row = dynamic_cast<engine::RectTransform*>(page->content->Find(name));
        EXPECT_NE(row, nullptr) << name;
        return row ? engine::Vector2(row->position().x, row->position().y) : engine::Vector2();
    };
    // Taken while the list is at its top. The same points are used in each case, so the list must
    // be back there before every drag.
    const auto row0 = at("LeaderboardCellView_0"), row1 = at("LeaderboardCellView_1");
    std::string separator;
    // The separator's full name is not fixed here, so it is found by its beginning among the
    // content's children.
    for (int i = 0; i < page->content->childCount(); ++i)
        if (const auto& name = page->content->GetChild(i).gameObject().name(); name.starts_with("LeaderboardCellViewPromotion"))
            separator = name;
    ASSERT_FALSE(separator.empty());
    struct Case {
        std::string where;
        engine::Vector2 from;
    };
    // The middle of two neighbouring row positions serves as the gap, a spot where a drag may land
    // on no row at all and must still reach the list.
    const std::vector<Case> cases{{"a row", row1},
                                  {"the gap between two rows", (row0 + row1) * 0.5f},
                                  {"the promotion line", at(separator)}};
    for (const auto& c : cases) {
        // Ends any glide left from the previous case and returns to the top, so the distance
        // measured belongs to this drag alone.
        page->leaderboardScroller->StopMovement();
        page->content->setAnchoredPosition({page->content->anchoredPosition().x, 0});
        RunFrames(1);
        Drag(c.from, c.from + engine::Vector2(0, 400), 12);
        RunSeconds(1);
        // The pointer travels 400, and asking for more than 300 leaves room for the part used up
        // before a drag is recognized.
        EXPECT_GT(ScrollY(), 300) << "an upward drag from " << c.where << " scrolls the list";
        EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 0) << "and leaves the pager where it was (" << c.where << ")";
    }

    page->leaderboardScroller->StopMovement();
    page->content->setAnchoredPosition({page->content->anchoredPosition().x, 0});
    RunFrames(1);
    // Remembered after the frame has settled, so that the last check compares against where the
    // list really rests.
    const float listAt = ScrollY();
    // Starts on the promotion line, which scrolled the list a moment ago: the direction decides
    // who takes the drag, not the place it starts from.
    Drag(at(separator), at(separator) - engine::Vector2(500, 0), 12);
    RunFrames(2);
    EXPECT_LT(strip.anchoredPosition().x, -300) << "a sideways drag moves the pager";
    EXPECT_FLOAT_EQ(ScrollY(), listAt) << "and not the list";
}

} // namespace
