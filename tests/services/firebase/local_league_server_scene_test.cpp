#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cloud/AwaitFixture.h"
#include "core/json/Json.h"
#include "services/firebase/Auth.h"
#include "services/firebase/Database.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;

namespace {

// The local league server over a real local cloud: two leagues, two other players, one real player.
struct LocalLeagueServerTest : cloudtest::AwaitFixture {
    LocalLeagueServerTest() {
        loop.clock().SetUtcStart(std::chrono::sys_days(std::chrono::year(2027) / 3 / 10) + std::chrono::hours(9));
        std::ofstream(seed.path() / "LeagueInfo.json") << R"({
            "0": {"Title":"bronze","Level":0,"RaisingUserCount":1,"FallingUserCount":0,"RaisingUserRewards":[30,20,10]},
            "1": {"Title":"silver","Level":1,"RaisingUserCount":1,"FallingUserCount":1,"RaisingUserRewards":[40,30]}})";
        std::ofstream(seed.path() / "LeaguesEndTime.json") << R"({"0":"-1"})";
        std::ofstream(seed.path() / "LeaguePlayers.json") << R"({"seed": 7, "players": [
            {"id":"bot0001","n":"Ada","a":"avatar_1","league":0,"s":100,"pG":2,"cWS":1,"stats":{}},
            {"id":"bot0002","n":"Bo","a":"avatar_2","league":0,"s":90,"pG":2,"cWS":0,"stats":{}}]})";
        Restart();
    }
    ~LocalLeagueServerTest() override {
        FirebaseDatabase::DefaultInstance().SetPersistenceEnabled(false);
        LocalCloud::Stop();
    }
    void Restart(bool endSeason = false) {
        LocalCloud::Stop();
        ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path(), endSeason));
    }
    static Json Profile(const std::string& uid) {
        services::SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
        select.Bind(1, "users/" + uid);
        if (!select.NextRow()) return Json();
        return *core::ParseJson(select.Text(0)).value;
    }
    static Json PublicProfile(const std::string& uid) {
        services::SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
        select.Bind(1, "publicProfiles/" + uid);
        if (!select.NextRow()) return Json();
        return *core::ParseJson(select.Text(0)).value;
    }
    static std::string Season() { return LocalCloud::AdminRealtimeTree()["LeagueRefs"]["curr"].get<std::string>(); }

    test::TempFolder data;
    test::TempFolder seed;
};

TEST_F(LocalLeagueServerTest, APlayerIsPlacedAndAnEarlySeasonEndPromotesAndRewardsThemOnce) {
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/u1", Json{{"league", -1}, {"room", "-"}, {"nick", "Ann"}, {"Gem", 5}}));
    Restart();
    Json profile = Profile("u1");
    EXPECT_EQ(profile["league"], 0);
    EXPECT_EQ(profile["room"], "R0-1");
    Json tree = LocalCloud::AdminRealtimeTree();
    Json& own = tree["Leagues"]["League_1"]["0"]["R0-1"]["u1"];
    EXPECT_EQ(own["n"], "Ann");
    EXPECT_EQ(own["s"], 0);
    // The player wins the season's room by far.
    own["s"] = 10000;
    own["pG"] = 3;
    ASSERT_TRUE(LocalCloud::AdminSetRealtimeTree(tree));

    // A start without the option leaves a season whose end lies ahead alone.
    Restart();
    EXPECT_EQ(Season(), "1");
    EXPECT_EQ(Profile("u1")["league"], 0);

    Restart(true);
    EXPECT_EQ(Season(), "2");
    profile = Profile("u1");
    EXPECT_EQ(profile["oldLeague"], 0);
    EXPECT_EQ(profile["league"], 1);
    EXPECT_EQ(profile["lastRank"], 0);
    EXPECT_EQ(profile["leagueReward"], 30);
    EXPECT_EQ(profile["Gem"], 35);
    EXPECT_EQ(profile["room"], "R1-1");
    tree = LocalCloud::AdminRealtimeTree();
    EXPECT_EQ(tree["Leagues"]["League_2"]["1"]["R1-1"]["u1"]["s"], 0);
    // The next season ends a week after the day it opened.
    EXPECT_EQ(tree["LeaguesEndTime"]["0"], "2027-03-17T00:00:00Z");

    // The result is written once: the next start moves scores but closes nothing.
    Restart();
    EXPECT_EQ(Season(), "2");
    EXPECT_EQ(Profile("u1")["Gem"], 35);
}

TEST_F(LocalLeagueServerTest, TheFirstSeasonFillsRoomsInContentOrderAndPublishesTheOtherPlayers) {
    // Fifty Bronze players fill a room of 49 and open a second; a Silver player comes between them and
    // one id comes twice, in the same room (the later record takes the earlier one's place).
    Json players = Json::array();
    const auto bronze = [](const std::string& id, const std::string& name) {
        return Json{{"id", id}, {"n", name}, {"a", ""}, {"league", 0}, {"s", 1}, {"pG", 1}, {"cWS", 0}, {"stats", Json::object()}};
    };
    for (int i = 1; i <= 50; ++i) {
        players.push_back(bronze("b" + std::to_string(i), "B" + std::to_string(i)));
        if (i == 2)
            players.push_back(Json{{"id", "s1"}, {"n", "Sal"}, {"a", "avatar_3"}, {"league", 1}, {"s", "40"}, {"pG", 2.9}, {"cWS", 2},
                                   {"stats", {{"DailyPlays", {0, 3, 2}}, {"Trophies", {4, 0}}, {"GuessOrder", {{"0", 1}}},
                                              {"WinCount", "7"}, {"lastRank", 3}}}});
        if (i == 3) players.push_back(bronze("b1", "Again"));
    }
    LocalCloud::Stop();
    std::filesystem::remove_all(data.path() / "cloud");
    std::ofstream(seed.path() / "LeaguePlayers.json") << core::WriteJson(Json{{"seed", 3}, {"players", players}});
    Restart();

    const Json rooms = LocalCloud::AdminRealtimeTree()["Leagues"]["League_1"];
    std::vector<std::string> leagues, bronzeRooms, firstRoom;
    for (const auto& [key, value] : rooms.items()) leagues.push_back(key);
    for (const auto& [key, value] : rooms["0"].items()) bronzeRooms.push_back(key);
    for (const auto& [key, value] : rooms["0"]["R0-1"].items()) firstRoom.push_back(key);
    EXPECT_EQ(leagues, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(bronzeRooms, (std::vector<std::string>{"R0-1", "R0-2"}));
    ASSERT_EQ(firstRoom.size(), 48u);
    EXPECT_EQ(firstRoom.front(), "b1");
    EXPECT_EQ(firstRoom.back(), "b48");
    EXPECT_EQ(rooms["0"]["R0-1"]["b1"]["n"], "Again");
    EXPECT_EQ(rooms["0"]["R0-2"].size(), 2u);
    EXPECT_EQ(rooms["1"]["R1-1"]["s1"]["n"], "Sal");
    EXPECT_EQ(rooms["1"]["R1-1"]["s1"]["a"], "avatar_3");

    // What other players may read of each: numbers made whole, days and months counted back from today.
    const Json expected{{"league", 1},
                        {"lastRank", 3},
                        {"MaxWinStreak", 0},
                        {"CurrentWinStreak", 2},
                        {"WinCount", 7},
                        {"LoseCount", 0},
                        {"GuessOrder", {{"0", 1}}},
                        {"DailyPlayData", {{"03/09/2027", 3}, {"03/10/2027", 2}}},
                        {"DailyTrophies", {{"2027/03/01", 4}, {"2027/02/01", 0}}}};
    services::SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
    select.Bind(1, std::string("publicProfiles/s1"));
    ASSERT_TRUE(select.NextRow());
    EXPECT_EQ(select.Text(0), core::WriteJson(expected));
    services::SqliteStatement count(LocalCloud::Server(),
                                    "SELECT COUNT(*) FROM documents WHERE path LIKE 'publicProfiles/%'");
    ASSERT_TRUE(count.NextRow());
    EXPECT_EQ(count.Int(0), 51);
}



// Each store of a profile answers at once: a player not in a room of the season gets one, a placed
// player's public statistics follow the profile, and a room record lost from the tree is found missing
// at the next store (the tree is looked up as stored, not as last seen).
TEST_F(LocalLeagueServerTest, EveryStoredProfileIsPlacedOnceAndPublished) {
    const auto user = Await(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync());
    const std::string uid = user->UserId;
    auto doc = FirebaseFirestore::DefaultInstance().Collection("users").Document(uid);
    const auto roomOf = [&] {
        Json tree = LocalCloud::AdminRealtimeTree();
        Json& room = tree["Leagues"]["League_1"]["0"]["R0-1"];
        return room.contains(uid) ? room[uid] : Json();
    };

    Await(doc.SetAsync(Json{{"nick", "Ann"}, {"WinCount", 1}}, SetOptions::MergeAll()));
    EXPECT_EQ(Profile(uid)["room"], "R0-1");
    EXPECT_EQ(roomOf()["n"], "Ann");
    EXPECT_EQ(PublicProfile(uid)["league"], 0);
    EXPECT_EQ(PublicProfile(uid)["WinCount"], 1);

    const std::string treeBefore = core::WriteJson(LocalCloud::AdminRealtimeTree());
    Await(doc.SetAsync(Json{{"WinCount", 2}}, SetOptions::MergeAll()));
    EXPECT_EQ(PublicProfile(uid)["WinCount"], 2);
    EXPECT_EQ(Profile(uid)["room"], "R0-1");
    EXPECT_EQ(core::WriteJson(LocalCloud::AdminRealtimeTree()), treeBefore);

    Json tree = LocalCloud::AdminRealtimeTree();
    tree["Leagues"]["League_1"]["0"]["R0-1"].erase(uid);
    ASSERT_TRUE(LocalCloud::AdminSetRealtimeTree(tree));
    Await(doc.SetAsync(Json{{"WinCount", 3}}, SetOptions::MergeAll()));
    EXPECT_EQ(roomOf()["n"], "Ann");
    EXPECT_EQ(Profile(uid)["league"], 0);
    EXPECT_EQ(PublicProfile(uid)["WinCount"], 3);
}

} // namespace
