/*
 * Runs the leaderboard service and the league controller against a local cloud that holds a small
 * season tree. The fixture signs in anonymously, places that user in room R0-1 beside four others,
 * and builds the service on a profile the tests can alter. Most service tests first join a room
 * with SetLeagueAndRoom, then fetch, add score or delete, and compare the outcome with the raw
 * database record. Others write to the database directly to pin the access rules the service has
 * to work within. Asynchronous work advances only while the fixture's loop runs, so tasks are
 * awaited through helpers that drive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cloud/User.h"
#include "core/json/Json.h"
#include "core/time/DateTimeText.h"
#include "leagues/LeaderboardService.h"
#include "leagues/LeagueController.h"
#include "services/firebase/Auth.h"
#include "services/firebase/Database.h"
#include "services/firebase/LocalCloud.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;

namespace {

// Hands out one shared user object, so a test that changes a field such as the win streak changes
// what the service reads through User().
class ProfileController : public testsupport::NullUserController {
public:
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    std::shared_ptr<cloud::User> User() const override { return user; }
};

struct LeaderboardServiceTest : testsupport::SceneFixture {
    // The order matters: the cloud must run before the sign-in, and the sign-in supplies the uid
    // under which SetTree files the player's own record.
    LeaderboardServiceTest() {
        LocalCloud::Start(data.path());
        uid = Await(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync())->UserId;
        profile->user->Id = uid;
        profile->user->league = 0;
        profile->user->room = "R0-1";
        profile->user->nick = "Ann";
        SetTree(Record(100, 3));
        service = std::make_shared<leagues::LeaderboardService>(std::make_shared<leagues::LeagueController>(), profile);
        service->SetCurrentUser(uid, "Ann");
    }
    // Stops the cloud in the destructor body, while the data folder, a member, still exists.
    ~LeaderboardServiceTest() override { LocalCloud::Stop(); }

    static Json Record(long long score, int games, const std::string& name = "Ann") {
        return Json{{"n", name}, {"s", score}, {"pG", games}, {"o", false}, {"a", ""}, {"cWS", 0}};
    }
    // Replaces the season data with admin access, which the client rules do not restrict. Bob and
    // Cat tie on score and games, Dan's score is text that is not a whole number, and Eve has no
    // score, so ranking meets a tie, a malformed value and a missing one. Passing "-1" as the end
    // means no season is running.
    void SetTree(const Json& own, const std::string& end = "2099-01-01T00:00:00Z") {
        Json room{{uid, own},
                  {"bob", Record(100, 2, "Bob")},
                  {"cat", Record(100, 2, "Cat")},
                  {"dan", Json{{"n", "Dan"}, {"s", "12.5"}}},
                  {"eve", Json{{"n", "Eve"}}}};
        LocalCloud::AdminSetRealtimeTree(Json{{"LeagueRefs", {{"curr", "1"}}},
                                              {"LeaguesEndTime", {{"0", end}}},
                                              {"Leagues", {{"League_1", {{"0", {{"R0-1", room}}}}}}}});
    }
    // Reads the stored record straight from the database, past the service's cached room. The
    // result is null once the record is gone.
    Json Own() {
        return Await(FirebaseDatabase::DefaultInstance().GetReference("Leagues/League_1/0/R0-1/" + uid).GetValueAsync())
            .Value();
    }
    // Drives the loop until the task completes or the limit of 600 is reached, then returns its
    // result. Tests that expect a failure poll the task themselves and look at IsFaulted instead.
    template <typename T> T Await(core::Task<T> task) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, 600);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    test::TempFolder data;
    std::string uid;
    std::shared_ptr<ProfileController> profile = std::make_shared<ProfileController>();
    std::shared_ptr<leagues::LeaderboardService> service;
};

TEST(LeaderboardServiceValidation, OnlyPlainLeaguesRoomsAndIdsMakeAPath) {
    struct Case {
        std::string league, room;
        // Each invalid row pairs one bad half with a plain one, so the combined check below shows
        // which half was refused. 9999999999 is all digits but does not fit 32 bits, and 33
        // letters are too long for a room.
        bool valid;
    } cases[] = {{"0", "R0-1", true},         {"12", "room_A-9", true},     {"-1", "R0-1", false},
                 {"1/../x", "R0-1", false},   {"+1", "R0-1", false},        {"1 ", "R0-1", false},
                 {"0", "a/b", false},         {"0", "..", false},           {"0", "", false},
                 {"0", std::string(33, 'a'), false}, {"9999999999", "R", false}, {"0", "r\xc3\xa9", false}};
    for (const auto& c : cases)
        EXPECT_EQ(leagues::LeaderboardService::IsValidLeague(c.league) &&
                      leagues::LeaderboardService::IsValidRoom(c.room),
                  c.valid)
            << c.league << " " << c.room;
    EXPECT_FALSE(leagues::LeaderboardService::IsValidUserId("a/b"));
}

TEST_F(LeaderboardServiceTest, TheRoomIsRankedByScoreGamesAndIdAndCachedForTheInterval) {
    Await(service->SetLeagueAndRoom("0", "R0-1"));
    ASSERT_TRUE(service->IsInLeague());
    auto room = Await(service->FetchRoom(42));
    ASSERT_EQ(room->size(), 4u); // Eve has no score: skipped
    std::map<std::string, int> ranks;
    for (const auto& user : *room)
        ranks[user->UserId()] = user->Rank();
    // Bob and Cat both have 100 points from 2 games, so the id decides between them. The player
    // needed 3 games for the same 100 and comes after both.
    EXPECT_EQ(ranks["bob"], 1);
    EXPECT_EQ(ranks["cat"], 2);
    EXPECT_EQ(ranks[uid], 3); // more games than Bob and Cat at the same score
    EXPECT_EQ(ranks["dan"], 4); // a score that is not whole ranks last
    // The second fetch must return the same room object, not an equal copy, which shows that it
    // came from the cache.
    EXPECT_EQ(Await(service->FetchRoom(42)), room);
    // Joining the room set the player online.
    EXPECT_EQ(Own()["o"], true);
}

TEST_F(LeaderboardServiceTest, AProfileRoomThatIsNotPlainLeavesThePlayerInNoLeague) {
    Await(service->SetLeagueAndRoom("0", "R0-1/../../LeagueInfo"));
    // Outside a league the calls still complete: adding score reports false, the room is empty
    // rather than null, and the user has score 0.
    EXPECT_FALSE(service->IsInLeague());
    EXPECT_FALSE(Await(service->AddScore(5)));
    EXPECT_TRUE(Await(service->FetchRoom(0))->empty());
    EXPECT_EQ(Await(service->FetchUser())->Score(), 0);
}

TEST_F(LeaderboardServiceTest, OverlappingScoreAdditionsAreAllCounted) {
    Await(service->SetLeagueAndRoom("0", "R0-1"));
    profile->user->currentWinStreak = 4;
    // Both additions start before either is awaited. If each worked from the stored 100, one would
    // be lost; the expected total is 100 + 5 + 7 = 112.
    auto first = service->AddScore(5);
    auto second = service->AddScore(7);
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    const Json own = Own();
    EXPECT_EQ(own["s"], 112);
    // One game per addition takes 3 to 5. The database refuses a jump of two games in one write,
    // so the additions have to be stored one after the other.
    EXPECT_EQ(own["pG"], 5);
    EXPECT_EQ(own["o"], true);
    EXPECT_EQ(own["cWS"], 4);
    EXPECT_EQ(own["n"], "Ann");
}

TEST_F(LeaderboardServiceTest, ThePlayerTakesOnlyTheirOwnRecordOutOfTheRoom) {
    auto& db = FirebaseDatabase::DefaultInstance();
    auto remove = db.GetReference("Leagues/League_1/0/R0-1/bob").RemoveValueAsync();
    std::function<bool()> done = [remove] { return remove.IsCompleted(); };
    loop.RunUntil(done, 60);
    EXPECT_TRUE(remove.IsFaulted()) << "someone else's record stays";
    Await(service->SetLeagueAndRoom("0", "R0-1"));
    EXPECT_TRUE(Await(service->DeleteUserRecord()));
    EXPECT_TRUE(Own().is_null());
    const auto room = Await(service->FetchRoom(0));
    for (const auto& user : *room)
        EXPECT_NE(user->UserId(), uid);
    // Once gone (or outside a league), there is nothing left to delete.
    EXPECT_TRUE(Await(service->DeleteUserRecord()));
    // Puts the record back, because deleting a missing one counts as success and would hide the
    // fault set next.
    SetTree(Record(100, 3));
    LocalCloud::SetFault(CloudFault::Error);
    EXPECT_FALSE(Await(service->DeleteUserRecord())) << "a refused removal is reported";
    LocalCloud::SetFault(CloudFault::None);
}

TEST_F(LeaderboardServiceTest, WithoutARunningSeasonNothingIsWritten) {
    SetTree(Record(100, 3), "-1");
    Await(service->SetLeagueAndRoom("0", "R0-1"));
    // Reports success although nothing is stored, unlike the call outside a league, which reports
    // false.
    EXPECT_TRUE(Await(service->AddScore(5)));
    EXPECT_EQ(Own()["s"], 100);
    EXPECT_TRUE(Await(service->FetchRoom(0))->empty());
}

TEST_F(LeaderboardServiceTest, TheDatabaseTakesOnlyTheOwnRecordWithACheckedShape) {
    auto& db = FirebaseDatabase::DefaultInstance();
    // Attempts a client write and tells whether the database rejected it. Rejected writes change
    // nothing, so each later attempt is still measured against 100 points and 3 games.
    auto refused = [&](const std::string& path, Json value) {
        auto write = db.GetReference(path).SetValueAsync(std::move(value));
        std::function<bool()> done = [write] { return write.IsCompleted(); };
        loop.RunUntil(done, 60);
        return write.IsFaulted();
    };
    const std::string own = "Leagues/League_1/0/R0-1/" + uid;
    EXPECT_TRUE(refused(own, Record(100 + 1001, 4)));         // more than one level's cups
    EXPECT_TRUE(refused(own, Record(90, 4)));                 // a score that shrinks
    EXPECT_TRUE(refused(own, Record(150, 5)));                // two games at once
    EXPECT_TRUE(refused(own + "/s", 5000));                   // the score alone
    EXPECT_TRUE(refused("Leagues/League_1/0/R0-1/bob/n", "x")); // someone else's record
    EXPECT_TRUE(refused("Leagues/League_1/0/R0-1/newcomer", Record(0, 0)));
    EXPECT_TRUE(refused("LeagueInfo/0/Title", "mine"));
    EXPECT_TRUE(refused("LeaguesEndTime/0", "2100-01-01T00:00:00Z"));
    EXPECT_TRUE(refused("LeagueRefs/curr", "2"));
    // Accepted: the score rises by 200 and the game count by exactly one. The name may then be
    // changed on its own, while the score alone may not.
    EXPECT_FALSE(refused(own, Record(300, 4)));
    EXPECT_FALSE(refused(own + "/n", "Annie"));
    EXPECT_EQ(Own()["s"], 300);
}

TEST(LeagueDefinition, StayingRewardsStopAtTheLastSlot) {
    leagues::League league;
    league.SetStayingRewards(10, 44);
    // Slots 14 and 39 both hold their index minus 3, and slot 13, just before the filled range,
    // stays 0.
    EXPECT_EQ(league.raisingUserRewards[14], 11);
    EXPECT_EQ(league.raisingUserRewards[39], 36);
    EXPECT_EQ(league.raisingUserRewards[13], 0);
    league.SetRaisingRewards(100, 10);
    // The reward drops by 10 per slot from 100, so slot 5 holds 100 - 5 * 10 = 50.
    EXPECT_EQ(league.raisingUserRewards[5], 50);
    EXPECT_EQ(leagues::LeaderboardTypeOf(0), leagues::LeaderboardType::Bronze);
    EXPECT_EQ(leagues::LeaderboardTypeOf(3), leagues::LeaderboardType::Silver);
    EXPECT_EQ(leagues::LeaderboardTypeOf(4), leagues::LeaderboardType::Gold);
    EXPECT_EQ(leagues::LeaderboardTypeOf(12), leagues::LeaderboardType::Diamond);
}

TEST_F(LeaderboardServiceTest, DefinitionsSkipNodesWithoutTitleAndTheEndTimeIsReadOnce) {
    // 45 rewards are supplied, more than the slots checked here; slot 39 must hold its own value,
    // 39 + 1 = 40.
    Json rewards = Json::object();
    for (int i = 0; i < 45; ++i)
        rewards[std::to_string(i)] = i + 1;
    LocalCloud::AdminSetRealtimeValue("LeagueInfo", Json{{"0", {{"Title", "bronze"}, {"RaisingUserRewards", rewards}}},
                                                         {"1", {{"Level", 1}}},
                                                         {"2", {{"Title", "silver"}, {"Level", "2"}}}});
    leagues::LeagueController controller;
    const auto all = Await(controller.GetLeagues(false));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].raisingUserRewards[39], 40);
    // The node without a title leaves no gap, so argument 1 selects the second remaining league,
    // whose id is 2. Its level is stored as text and still reads as 2.
    EXPECT_EQ(Await(controller.GetLeagueByID(1)).id, 2);
    EXPECT_EQ(Await(controller.GetLeagueByID(1)).level, 2);
    // An index outside the list yields a default league with an empty title.
    EXPECT_EQ(Await(controller.GetLeagueByID(-1)).title, "");
    const auto end = Await(controller.GetLeagueEndTime(0));
    EXPECT_EQ(core::FormatUtcDateTime(*end), "2099-01-01T00:00:00Z");
    LocalCloud::AdminSetRealtimeValue("LeaguesEndTime", Json{{"0", "-1"}});
    // The first end time read is kept by this controller: neither the changed database value nor a
    // different league id alters the answer.
    EXPECT_EQ(Await(controller.GetLeagueEndTime(5)), end);
}

} // namespace
