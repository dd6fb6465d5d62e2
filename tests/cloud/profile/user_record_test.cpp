/*
 * Tests the user profile record: its export to a keyed JSON document, the way back, the guest copy
 * kept as JSON text in the save file, the patch of keys a stored document lacks, and the value
 * parsers and day counter next to it. The fixture builds a user on top of a save service and a
 * data service in a temporary folder. Calling Open again replaces all three on the same folder, so
 * what a test reads after it has come through the save file. Most profile tests set fields, run
 * one conversion and compare the result; the tests at the end work on plain values and need no
 * user.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cloud/User.h"
#include "cloud/profile/Constants.h"
#include "cloud/profile/DailyPlayDays.h"
#include "cloud/profile/LeagueUserDetails.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/files/Paths.h"
#include "foundation/data/DataService.h"
#include "foundation/save/SaveService.h"
#include "services/firebase/Firestore.h"
#include "support/TempFolder.h"

namespace {

using core::Json;
using foundation::CurrencyID;
using namespace std::chrono;

// A profile with its save file in a temporary data folder.
struct UserRecordTest : ::testing::Test {
    // The data path is set before Open builds the services, so that they work in the temporary
    // folder instead of whatever path an earlier test left behind.
    UserRecordTest() {
        engine::Paths::SetPersistentDataPath(folder.path());
        Open();
    }

    // A fresh start of the app on the same data folder (the previous run was killed: nothing flushed).
    void Open() {
        // The old user is dropped before the new services are made, so the users of two runs do
        // not exist side by side on one data folder.
        user.reset();
        save = std::make_shared<foundation::SaveService>();
        // The signal bus is new on each call too, so no subscription from the previous run is
        // carried over.
        data = std::make_shared<foundation::DataService>(save, std::make_shared<core::SignalBus>());
        user = std::make_shared<cloud::User>(save, data);
        user->Initialize();
    }

    // A guest who has played a little: every kind of field and map set.
    void Fill(cloud::User& u) {
        u.Id = "0b6c3c2e-aaaa-4bbb-8ccc-123456789abc";
        u.lastDailyPlayed = "x";
        u.facebookId = "fb1";
        u.currentLevelIndex = 7;
        u.nick = "Ann";
        u.league = 2;
        u.oldLeague = 1;
        u.lastRank = 3;
        u.leagueReward = 40;
        u.leagueActive = true;
        u.room = "r9";
        u.maxWinStreak = 5;
        u.currentWinStreak = 2;
        u.winCount = 9;
        u.loseCount = 4;
        u.starterPackPurchased = true;
        // The progress and trophy maps are keyed year first, while the play data is keyed month
        // first, which is the form CountToday reads and writes.
        u.dailyProgress["2026/03/01"] = 5;
        u.dailyTrophies["2026/03/01"] = 2;
        u.dailyPlayData["03/04/2026"] = 3;
        u.failStreak = 1;
        u.loggedInWithProvider = true;
        u.firstShareCompleted = true;
        u.guessOrder["2"] = 4;
        u.targetFreeGemDate = cloud::PackedDateTime{638000000000000000, true}.ToBinary();
        u.currentAvatar = "cat";
        u.avatars["cat"] = true;
        u.starChestOpenCount = 2;
        u.levelChestOpenCount = 1;
        // The gem amount has a fraction on purpose: 120.9 must appear as 120 in the document,
        // while rounding would give 121.
        u.GemScriptable->SetInitialValue(120.9);
        u.HintCurrency->SetInitialValue(3);
        u.CupCurrency->SetInitialValue(50);
        u.PiggyScriptable->SetInitialValue(7);
        u.HammerCurrency->SetInitialValue(1);
        u.ArrowCurrency->SetInitialValue(2);
        u.TargetCurrency->SetInitialValue(3);
        u.SkipCurrency->SetInitialValue(4);
        u.StarChestCurrency->SetInitialValue(5);
        u.LevelChestCurrency->SetInitialValue(6);
    }

    // Declared first and therefore destroyed last, so the folder outlives the user and the
    // services that work in it.
    test::TempFolder folder;
    std::shared_ptr<foundation::SaveService> save;
    std::shared_ptr<foundation::DataService> data;
    std::shared_ptr<cloud::User> user;
};

// The keys are compared as a sequence, so one that is added, dropped or moved in ToDictionary
// fails the test. The expected order is not alphabetical, so it also relies on Json iterating in
// insertion order.
TEST_F(UserRecordTest, TheDocumentHasItsKeysInOrderAndCurrenciesTruncated) {
    Fill(*user);
    const Json d = user->ToDictionary();
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected = {"id",
                                               "LastDailyPlayed",
                                               "CurrentLevelIndex",
                                               "Gem",
                                               "Cup",
                                               "Hint",
                                               "PiggyBank",
                                               "league",
                                               "room",
                                               "oldLeague",
                                               "lastRank",
                                               "leagueReward",
                                               "leagueActive",
                                               "StarterPackPurchased",
                                               "FacebookId",
                                               "MaxWinStreak",
                                               "CurrentWinStreak",
                                               "WinCount",
                                               "LoseCount",
                                               "DailyPlayData",
                                               "nick",
                                               "DailyProgress",
                                               "DailyTrophies",
                                               "GuessOrder",
                                               "LoggedInWithProvider",
                                               "FirstShareCompleted",
                                               "FailStreak",
                                               "TargetFreeGemDate",
                                               "Avatars",
                                               "CurrentAvatar",
                                               "Hammer",
                                               "Arrow",
                                               "Target",
                                               "Skip",
                                               "StarChest",
                                               "LevelChest",
                                               "StarChestOpen",
                                               "LevelChestOpen"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(d["Gem"], 120);
    // The ticks stay below bit 62 (2^62 is about 4.6e18, the ticks are 6.38e17), so the UTC flag
    // can be put into that bit without changing them.
    EXPECT_EQ(d["TargetFreeGemDate"], (std::int64_t{638000000000000000} | (std::int64_t{1} << 62)));
    EXPECT_EQ(d["Avatars"], (Json{{"cat", true}}));
}

// Both ways back are judged by exporting again and comparing documents. That catches a field which
// is written but not read back, provided Fill gave it a value other than its default; a field that
// ToDictionary leaves out would go unnoticed. The gem fraction is already gone from the original,
// so it does not disturb the comparison.
TEST_F(UserRecordTest, EveryFieldRoundTripsThroughTheDocumentAndTheGuestCopy) {
    Fill(*user);
    const Json original = user->ToDictionary();

    // Built without services and without Initialize: loading and exporting a document must work on
    // such a bare user as well.
    cloud::User fromDocument;
    fromDocument.SetData(original, true);
    EXPECT_EQ(fromDocument.ToDictionary(), original);

    // The guest copy: written as JSON text, read back after a restart, maps included.
    user->SaveLocalUserData();
    // The new user starts without Fill's values, so a match afterwards can come only from the
    // stored text.
    Open();
    user->SetDataFromLocalJSON();
    EXPECT_EQ(user->ToDictionary(), original);
    // The maps are also read through the members, so that the check does not rest on ToDictionary
    // alone.
    EXPECT_EQ(user->dailyProgress.at("2026/03/01"), 5);
    EXPECT_EQ(user->dailyTrophies.at("2026/03/01"), 2);
    EXPECT_TRUE(user->avatars.at("cat"));
}

TEST_F(UserRecordTest, StoredAmountsAreReadAsTheirKindAllows) {
    user->SetData("abcd1234", nullptr, true);
    // The same negative amount ends differently by currency: Gem and Cup keep -3, while Hint,
    // Hammer and PiggyBank come out as 0. Hammer's amount is given as text, and Skip shows that a
    // positive amount passes unchanged.
    const Json map = {{"Gem", -3},      {"Cup", -3},       {"Hint", -3},
                      {"Hammer", "-3"}, {"PiggyBank", -1}, {"Skip", 2}};
    user->SetData("abcd1234", &map, true);
    EXPECT_EQ(user->GemScriptable->Currency(), -3);
    EXPECT_EQ(user->CupCurrency->Currency(), -3);
    EXPECT_EQ(user->HintCurrency->Currency(), 0);
    EXPECT_EQ(user->HammerCurrency->Currency(), 0);
    EXPECT_EQ(user->PiggyScriptable->Currency(), 0);
    EXPECT_EQ(user->SkipCurrency->Currency(), 2);
}

TEST_F(UserRecordTest, AnUnreadableValueIsLoggedAndCostsOnlyItsOwnField) {
    core::LogCapture log;
    // "many" and null cannot be read, but the text "6" is taken as the number 6 and "TRUE" as true
    // whatever its case. The readable fields must load although two others in the same map fail.
    const Json map = {{"id", "abcd1234"}, {"WinCount", "many"},     {"nick", nullptr},
                      {"LoseCount", "6"}, {"leagueActive", "TRUE"}, {"CurrentAvatar", "dog"}};
    // Values other than the defaults, so that a field left alone can be told from one that was
    // reset.
    user->winCount = 4;
    user->nick = "Ann";
    user->SetData(map, true);
    EXPECT_EQ(user->winCount, 4);
    EXPECT_EQ(user->nick, "Ann");
    EXPECT_EQ(user->loseCount, 6);
    EXPECT_TRUE(user->leagueActive);
    EXPECT_EQ(user->currentAvatar, "dog");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "WinCount"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "nick"));
}

TEST_F(UserRecordTest, AMapWithoutIdIsLoggedAndGivesTheEmptyId) {
    core::LogCapture log;
    // The earlier id must not survive: the load goes on without an id, leaves it empty and still
    // reads the win count.
    user->Id = "before";
    user->SetData(Json{{"WinCount", 2}}, false);
    EXPECT_EQ(user->Id, "");
    EXPECT_EQ(user->winCount, 2);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Id should not be NULL!!"));
}

TEST_F(UserRecordTest, DefaultNickAndNewProfiles) {
    // The nick is the prefix plus the first four characters of the id: "abcdef" gives
    // "Player_abcd". An id with fewer than four characters gives no nick at all, not a shortened
    // one.
    const std::pair<std::string, std::string> cases[] = {
        {"abcdef", "Player_abcd"}, {"abcd", "Player_abcd"}, {"ab", ""}, {"", ""}};
    for (const auto& [id, nick] : cases) {
        user->Id = id;
        EXPECT_EQ(user->DefaultNick(), nick) << id;
    }
    // Filled first, so that the assertions can separate the fields a new profile resets from those
    // it leaves alone.
    Fill(*user);
    // Loading by id alone is not a full reset. The cups, the daily progress and the starter pack
    // flag keep their old values, so a user object that is used again carries them into the new
    // profile.
    user->SetData("zyxw9876");
    EXPECT_EQ(user->nick, "Player_zyxw");
    EXPECT_EQ(user->room, "-");
    EXPECT_EQ(user->currentAvatar, "-");
    EXPECT_EQ(user->winCount, 0);
    EXPECT_EQ(user->HintCurrency->Currency(), 0);
    EXPECT_TRUE(user->avatars.empty());
    // Left as they were.
    EXPECT_EQ(user->CupCurrency->Currency(), 50);
    EXPECT_EQ(user->dailyProgress.at("2026/03/01"), 5);
    EXPECT_TRUE(user->starterPackPurchased);
}

TEST_F(UserRecordTest, ACurrencyChangeWritesTheGuestCopyAtOnceAndNotOnceSignedIn) {
    user->Id = "guest-0001";
    // The change is made on the currency object and no save is called, so the user has to notice
    // it and write the copy itself.
    user->HintCurrency->SetCurrency(4);
    // A killed run flushes nothing else: the save file already holds the copy.
    Open();
    user->SetDataFromLocalJSON();
    EXPECT_EQ(user->HintCurrency->Currency(), 4);
    EXPECT_EQ(user->Id, "guest-0001");

    // Set after Open because the flag belongs to this new user. From here on neither the currency
    // change nor SetNick may touch the guest copy.
    user->isAuthenticated = true;
    user->HintCurrency->SetCurrency(9);
    user->SetNick("Bob");
    Open();
    user->SetDataFromLocalJSON();
    // The 4 is what the first run wrote; a 9 would mean that the signed-in change had reached the
    // guest copy.
    EXPECT_EQ(user->HintCurrency->Currency(), 4);
    EXPECT_NE(user->nick, "Bob");
}

TEST_F(UserRecordTest, SaversRewriteTheCopyOnlyWhenTheyShould) {
    user->Id = "guest-0001";
    user->SetWinCount(3);
    // The search text has no space after the colon, so it depends on the copy being written as
    // compact JSON.
    EXPECT_NE(data->LocalUserData().find("\"WinCount\":3"), std::string::npos);
    // The copy is emptied by hand before each step, so any save shows up as text that is no longer
    // empty.
    data->SetLocalUserData("");
    user->SetWinCount(3); // unchanged: no save
    EXPECT_EQ(data->LocalUserData(), "");
    user->SetFailStreak(0); // always saves
    EXPECT_NE(data->LocalUserData(), "");
    data->SetLocalUserData("");
    user->SetCurrentAvatar("cat"); // never saves
    EXPECT_EQ(data->LocalUserData(), "");
}

// Broken text ends in an exception and an error in the log, while empty text counts as no copy and
// returns quietly.
TEST_F(UserRecordTest, ACorruptGuestCopyThrowsAndIsKeptAside) {
    data->SetLocalUserData("{ not json");
    core::LogCapture log;
    EXPECT_THROW(user->SetDataFromLocalJSON(), cloud::ProfileValueError);
    // The broken text is stored under a key of its own, so a later save of the guest copy does not
    // overwrite it.
    EXPECT_EQ(save->Get<std::string>(cloud::User::BrokenLocalDataKey, ""), "{ not json");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "not a JSON object"));
    data->SetLocalUserData("");
    user->winCount = 2;
    user->SetDataFromLocalJSON(); // empty: nothing changes
    EXPECT_EQ(user->winCount, 2);
}

TEST_F(UserRecordTest, TheMissingKeyPatchFillsOnlyWhatIsMissing) {
    // The patch prefers locally saved values to defaults: WinCount comes out as 11 from here,
    // while MaxWinStreak, which has no saved value in this test, comes out as 0.
    save->Set<std::int32_t>("Korvel.DataService.WinCount", 11);
    // This flag has the opposite sense of the document's field: a stored false must become
    // FirstShareCompleted true.
    save->Set<bool>("Korvel.DataService.IsFirstShare", false);
    data->SetGuessCount(2, 5);
    const services::firebase::DocumentSnapshot snapshot("users/abcd1234", true,
                                                        Json{{"id", "abcd1234"},
                                                             {"LoseCount", 2},
                                                             {"CurrentAvatar", ""},
                                                             {"CloudMessagingToken", "secret-token"}},
                                                        false);
    core::LogCapture log;
    const Json patch = user->CheckDiffrences(snapshot);
    EXPECT_FALSE(patch.contains("id"));
    EXPECT_FALSE(patch.contains("LoseCount"));
    EXPECT_FALSE(patch.contains("CloudMessagingToken"));
    // The test gives the user no id, so the "abcd" in the nick has to come from the snapshot.
    EXPECT_EQ(patch["nick"], "Player_abcd");
    EXPECT_EQ(patch["WinCount"], 11);
    EXPECT_EQ(patch["MaxWinStreak"], 0);
    EXPECT_EQ(patch["room"], "-");
    EXPECT_EQ(patch["CurrentAvatar"], "");
    EXPECT_EQ(patch["Avatars"], Json::object());
    EXPECT_EQ(patch["FirstShareCompleted"], true);
    EXPECT_EQ(patch["LoggedInWithProvider"], false);
    EXPECT_EQ(patch["GuessOrder"]["2"], 5);
    // One guess count was set, yet the patch holds seven entries, so the map is written out in
    // full and not just where a count was stored.
    EXPECT_EQ(patch["GuessOrder"].size(), 7u);
    // Missing keys are logged by name. The values of the stored document must stay out of the log,
    // as the token check below makes sure.
    EXPECT_TRUE(log.Contains("key nick not found"));
    EXPECT_FALSE(log.Contains("secret-token"));
}

// The ids 0 to 9 each have a key of their own, while 10 and -1 fall back to "Gem". A currency
// added without its own mapping would therefore be taken for gems without any error.
TEST(ProfileConstants, CurrenciesMapToTheirDocumentKeys) {
    const std::pair<int, const char*> cases[] = {
        {0, "Gem"},    {1, "Hint"},  {2, "Cup"},    {3, "PiggyBank"}, {4, "LevelChest"}, {5, "StarChest"},
        {6, "Hammer"}, {7, "Arrow"}, {8, "Target"}, {9, "Skip"},      {10, "Gem"},       {-1, "Gem"}};
    for (const auto& [id, key] : cases)
        EXPECT_EQ(cloud::Constants::GetKeyFromEnumCurrency(static_cast<CurrencyID>(id)), key) << id;
}

TEST(ProfileValues, PackedDatesAndTextForms) {
    const auto utc = cloud::PackedDateTime{123456789, true};
    EXPECT_EQ(cloud::PackedDateTime::FromBinary(utc.ToBinary()), utc);
    // A number without the flag bit gives the same ticks and reads as not UTC.
    EXPECT_EQ(cloud::PackedDateTime::FromBinary(123456789).ticks, 123456789);
    EXPECT_FALSE(cloud::PackedDateTime::FromBinary(123456789).utc);
    // A floating value is accepted if it is whole: 5.0 gives 5, while 5.5 throws and is not cut to
    // 5. Text may have spaces around the number.
    EXPECT_EQ(cloud::DocumentInt(Json(5.0)), 5);
    EXPECT_EQ(cloud::DocumentInt(Json(" 12 ")), 12);
    EXPECT_THROW(cloud::DocumentInt(Json(5.5)), cloud::ProfileValueError);
    EXPECT_THROW(cloud::DocumentInt(Json()), cloud::ProfileValueError);
    // Text is matched whatever its case, but a number is refused, so 1 does not stand for true.
    EXPECT_TRUE(cloud::DocumentBool(Json("tRuE")));
    EXPECT_THROW(cloud::DocumentBool(Json(1)), cloud::ProfileValueError);
}

TEST(DailyPlayDays, TodayIsCountedAndOldDaysFallAway) {
    const sys_days today = sys_days(year(2026) / 3 / 20);
    // CountToday returns the updated map, so each result is passed into the next call; three calls
    // on one day count to 3.
    auto map = cloud::DailyPlayDays::CountToday({}, today);
    map = cloud::DailyPlayDays::CountToday(map, today);
    map = cloud::DailyPlayDays::CountToday(map, today);
    EXPECT_EQ(map.at("03/20/2026"), 3);

    cloud::DocumentMap<std::int32_t> old;
    old["03/05/2026"] = 4; // 15 days before: dropped
    old["03/06/2026"] = 2; // 14 days before: kept
    old["03/19/2026"] = 1;
    map = cloud::DailyPlayDays::CountToday(old, today);
    std::vector<std::string> keys;
    for (const auto& [key, count] : map)
        keys.push_back(key);
    // Today comes first and the kept days follow from newest to oldest, the reverse of the order
    // in which they were added above.
    EXPECT_EQ(keys, (std::vector<std::string>{"03/20/2026", "03/19/2026", "03/06/2026"}));
    EXPECT_EQ(cloud::DailyPlayDays::MonthKey(2025, 3), "2025/03/01");

    cloud::DocumentMap<std::int32_t> bad;
    // A key that is no date makes the whole call throw; it is neither skipped nor dropped as old.
    bad["yesterday"] = 1;
    EXPECT_THROW(cloud::DailyPlayDays::CountToday(bad, today), cloud::ProfileValueError);
}

TEST(LeagueUserDetails, ReadsOnlyTheStatistics) {
    // A null map is allowed and is reported through the success flag, without an exception.
    EXPECT_FALSE(cloud::LeagueUserDetails(nullptr).success);
    const Json map = {{"league", 3}, {"WinCount", 8}, {"GuessOrder", {{"1", 2}}}, {"nick", "Eve"}};
    const cloud::LeagueUserDetails details(&map);
    EXPECT_TRUE(details.success);
    EXPECT_EQ(details.league, 3);
    EXPECT_EQ(details.WinCount, 8);
    EXPECT_EQ(details.GuessOrder.at("1"), 2);
}

} // namespace
