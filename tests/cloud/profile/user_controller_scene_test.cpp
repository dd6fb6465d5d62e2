/*
 * Drives the profile controller through fetches, wins, losses, purchases, sign-in and deletion,
 * and compares the record in memory with the document on the server. A test typically seeds the
 * server document, fetches it into the record, sets a cloud fault if it needs one, calls the
 * controller and then moves time on with Await, RunFrames or RunSeconds. A task that is held
 * instead of awaited can therefore be examined while its write is still pending. Faults apply to
 * the whole local cloud, so the tests clear them before reading the server back.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "cloud/AwaitFixture.h"
#include "cloud/ITimeController.h"
#include "cloud/User.h"
#include "cloud/UserController.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/files/Paths.h"
#include "foundation/data/DataService.h"
#include "foundation/save/SaveService.h"
#include "services/firebase/Auth.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using core::Json;
using foundation::CurrencyID;
using namespace services::firebase;

// This lies on another day than the 20 March of the manual clock, which keeps two sources apart:
// LastUpdateTime must carry this server time, while the keys of DailyPlayData must follow the
// clock.
constexpr const char* kServerTime = "2026-03-04 05:06:07";

// Both forms give the same fixed time, and the asynchronous one returns a task that is already
// complete, so asking for the time adds no wait of its own to a test.
class FixedTime final : public cloud::ITimeController {
public:
    core::Task<std::shared_ptr<foundation::ServerTime>> GetServerTime(core::CancellationToken) override {
        return core::Tasks::FromResult(GetServerTimeSync());
    }
    std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override {
        return std::make_shared<foundation::ServerTime>(kServerTime);
    }
};

// The profile controller on a real local cloud in a temporary data folder, driven by the manual clock.
struct UserControllerTest : cloudtest::AwaitFixture {
    // The order matters: the data path comes first because the cloud is started in that folder,
    // and the clock is set before Open so that the services begin on the intended day.
    UserControllerTest() {
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        engine::Paths::EnsureFolders();
        // Local midnight of 20 March 2026 plus ten hours: "today" for the day map.
        loop.clock().SetUtcStart(std::chrono::sys_days(std::chrono::year(2026) / 3 / 20) +
                                 std::chrono::hours(10));
        EXPECT_TRUE(LocalCloud::Start(folder.path() / "data"));
        Open();
    }
    // The controller is released before the record it works on. The fault is cleared before the
    // two frames run, so that leftover work can move on normally while the cloud is still there,
    // and only then does the cloud stop.
    ~UserControllerTest() override {
        controller.reset();
        user.reset();
        LocalCloud::SetFault(CloudFault::None);
        RunFrames(2);
        LocalCloud::Stop();
    }

    // A new start of the app: new services over the same data folder (nothing flushed before).
    void Open() {
        // The old controller and record are dropped before the new services are built, so a
        // restarted test cannot read values left in memory. The rest follows the dependencies:
        // save, data, record, then controller. The local cloud is not restarted here, and sign-in
        // is left as it was.
        controller.reset();
        user.reset();
        save = std::make_shared<foundation::SaveService>();
        data = std::make_shared<foundation::DataService>(save, std::make_shared<core::SignalBus>());
        user = std::make_shared<cloud::User>(save, data);
        user->Initialize();
        controller = std::make_shared<cloud::UserController>();
        controller->Construct(user, core::Optional<foundation::DataService>(data), {},
                              core::Optional<cloud::ITimeController>(time));
    }

    std::string SignIn() { return Await(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync())->UserId; }
    static DocumentReference Users(const std::string& id) {
        return FirebaseFirestore::DefaultInstance().Collection("users").Document(id);
    }
    // Asks for the server source so that the expectations are about the cloud and not the device
    // copy. A missing document comes back as an empty Json value, which holds none of the keys.
    Json Server(const std::string& id) {
        auto snapshot = Await(Users(id).GetSnapshotAsync(Source::Server));
        return snapshot.Exists() ? snapshot.ToDictionary() : Json();
    }
    bool ServerHas(const std::string& id) {
        return Await(Users(id).GetSnapshotAsync(Source::Server)).Exists();
    }
    // A signed-in player whose document holds `fields`, fetched into the record.
    std::string SignedInWith(Json fields) {
        // The sign-in has to come first because its id names the document. The fetch returns
        // without waiting for the version patch it may start, so a test that looks for the patch
        // must run some frames afterwards.
        const std::string uid = SignIn();
        fields["id"] = uid;
        EXPECT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, fields));
        Await(controller->FetchUserData(uid, true));
        return uid;
    }
    // Converts the same text that FixedTime hands out, so the expected stamp and the written one
    // come from one source.
    static std::int64_t Tick() { return foundation::ServerTime(kServerTime).ServerTick(); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the services
    // that keep their files in it.
    test::TempFolder folder;
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::shared_ptr<foundation::SaveService> save;
    std::shared_ptr<foundation::DataService> data;
    std::shared_ptr<cloud::User> user;
    std::shared_ptr<cloud::UserController> controller;
};

TEST_F(UserControllerTest, ASignedInFetchReadsTheDocumentAndPatchesItOncePerVersion) {
    const std::string uid = SignedInWith(Json{{"WinCount", 3},
                                              {"LoseCount", 1},
                                              {"nick", "Ann"},
                                              {"DailyProgress", {{"2026/03/01", 6}}},
                                              {"Gem", 40}});
    EXPECT_TRUE(user->isAuthenticated);
    EXPECT_EQ(user->Id, uid);
    EXPECT_EQ(user->nick, "Ann");
    EXPECT_EQ(user->GemScriptable->Currency(), 40);
    EXPECT_EQ(user->dailyProgress.at("2026/03/01"), 6);
    // Three wins and one loss: 3 / (3 + 1) gives 75 percent of 4 games.
    EXPECT_EQ(controller->WinPercentage(), 75.0f);
    EXPECT_EQ(controller->TotalGameCount(), 4);
    // The patch write runs on after the fetch has completed; these frames let it reach the server
    // before the document is read.
    RunFrames(3);
    Json stored = Server(uid);
    EXPECT_EQ(stored["room"], "-");
    EXPECT_EQ(stored["nick"], "Ann"); // present keys are left alone
    EXPECT_TRUE(data->VersionBasedDataChangeControl());

    // The same version again: no second patch.
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}}));
    // The document was just replaced by one without "room", so a second patch would show itself by
    // bringing that key back.
    Await(controller->FetchUserData(uid, true));
    RunFrames(3);
    EXPECT_FALSE(Server(uid).contains("room"));
}

TEST_F(UserControllerTest, ThePatchWriteDoesNotHoldTheFetch) {
    const std::string uid = SignIn();
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"WinCount", 2}}));
    Await(Users(uid).GetSnapshotAsync(Source::Server)); // the device has a copy
    LocalCloud::SetSlowSeconds(2);
    LocalCloud::SetFault(CloudFault::Slow);
    auto fetch = controller->FetchUserData(uid, true);
    // Each trip takes two seconds. After 2.2 seconds the read is back, but the patch write that
    // follows it is still under way, so a fetch that waited for the patch would not be complete
    // yet.
    RunSeconds(2.2);
    ASSERT_TRUE(fetch.IsCompleted()); // the patch write still travels, nobody waits for it
    EXPECT_EQ(user->winCount, 2);
    EXPECT_GT(FirebaseFirestore::PendingWriteCount(), 0);
    LocalCloud::SetFault(CloudFault::None);
    RunSeconds(3);
    EXPECT_EQ(Server(uid)["room"], "-");
}

TEST_F(UserControllerTest, ASlowServerGivesTheDeviceCopyAfterThreeSeconds) {
    const std::string uid = SignIn();
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"WinCount", 5}}));
    // This read leaves a copy on the device, which is the only source that can answer in time once
    // the server needs ten seconds.
    Await(Users(uid).GetSnapshotAsync(Source::Server));
    LocalCloud::SetSlowSeconds(10);
    LocalCloud::SetFault(CloudFault::Slow);
    core::LogCapture log;
    auto fetch = controller->FetchUserData(uid, true);
    // 2.9 and then 0.2 seconds put the two checks on either side of the three-second limit, long
    // before the server's own answer at ten.
    RunSeconds(2.9);
    EXPECT_FALSE(fetch.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(user->winCount, 5);
    EXPECT_TRUE(log.Contains("UserController: Fetch user data is timeout!"));
}

TEST_F(UserControllerTest, OfflineTheDeviceCopyAnswersAndWithoutOneTheDefaultsDoNotOverwriteTheCloud) {
    const std::string uid = SignIn();
    // The values are larger than anything a fresh record would reach with one win, so a default
    // written over them would be noticed.
    ASSERT_TRUE(LocalCloud::AdminSetDocument(
        "users/" + uid,
        Json{{"id", uid}, {"WinCount", 5}, {"MaxWinStreak", 9}, {"DailyPlayData", {{"03/19/2026", 2}}}}));
    Await(Users(uid).GetSnapshotAsync(Source::Server));
    LocalCloud::SetFault(CloudFault::Offline);
    Await(controller->FetchUserData(uid, true));
    EXPECT_EQ(user->winCount, 5);
    EXPECT_EQ(user->maxWinStreak, 9);

    // A device that never saw the document: the defaults, and a win then sends only increments.
    ASSERT_TRUE(LocalCloud::Device().Exec("DELETE FROM cached_documents"));
    // With the cached copy deleted and the cloud offline, neither source can answer, and the
    // record falls back to defaults.
    Await(controller->FetchUserData(uid, true));
    EXPECT_EQ(user->winCount, 0);
    // The write cannot finish while the cloud is offline, so the task is not awaited; it is
    // delivered after the fault is cleared.
    controller->OnDefaultLevelSuccess(0).Forget();
    LocalCloud::SetFault(CloudFault::None);
    RunSeconds(1);
    const Json stored = Server(uid);
    // The increment is applied to the server's own number, 5 + 1 = 6, although the record counted
    // from 0. The streak maximum and the day map must stay as they were, because the record holds
    // only defaults for them and cannot tell what the cloud has.
    EXPECT_EQ(stored["WinCount"], 6);
    EXPECT_EQ(stored["MaxWinStreak"], 9);
    EXPECT_EQ(stored["DailyPlayData"], (Json{{"03/19/2026", 2}}));
}

TEST_F(UserControllerTest, AWinMergesIncrementsAndTheStampedStreak) {
    const std::string uid = SignedInWith(Json{{"WinCount", 10},
                                              {"CurrentWinStreak", 4},
                                              {"MaxWinStreak", 4},
                                              {"CurrentLevelIndex", 10},
                                              {"GuessOrder", {{"2", 1}}},
                                              {"DailyPlayData", {{"03/20/2026", 1}, {"03/01/2026", 5}}}});
    data->SetFailStreak(3);
    // The task is held and not awaited, so the next checks see the record before any frame has
    // run. The argument 2 picks the GuessOrder key "2", whose count goes from 1 to 2.
    auto win = controller->OnDefaultLevelSuccess(2);
    // The record changes before anything is written.
    EXPECT_EQ(user->currentWinStreak, 5);
    EXPECT_EQ(user->maxWinStreak, 5);
    EXPECT_EQ(user->currentLevelIndex, 11);
    EXPECT_EQ(user->guessOrder.at("2"), 2);
    EXPECT_EQ(data->FailStreak(), 0);
    Await(win);
    Json stored = Server(uid);
    EXPECT_EQ(stored["WinCount"], 11);
    EXPECT_EQ(stored["CurrentWinStreak"], 5);
    EXPECT_EQ(stored["MaxWinStreak"], 5);
    EXPECT_EQ(stored["CurrentLevelIndex"], 11);
    EXPECT_EQ(stored["GuessOrder"], (Json{{"2", 2}}));
    EXPECT_EQ(stored["LastUpdateTime"], Tick());
    // Today's count goes from 1 to 2, and the entry of 1 March, nineteen days back, must be gone
    // from the stored map.
    EXPECT_EQ(stored["DailyPlayData"], (Json{{"03/20/2026", 2}}));

    // Below the maximum the maximum is not sent; a loss resets the streak and counts the day.
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"MaxWinStreak", 6}}));
    // The admin call changes only the server, so the record is set by hand to match. The next win
    // gives a streak of 1, which is below the maximum of 6.
    user->currentWinStreak = 0;
    user->maxWinStreak = 6;
    Await(controller->OnDefaultLevelSuccess(0));
    Await(controller->OnDefaultLevelFail());
    stored = Server(uid);
    EXPECT_EQ(stored["MaxWinStreak"], 6);
    EXPECT_EQ(stored["CurrentWinStreak"], 0);
    EXPECT_EQ(stored["LoseCount"], 1);
    // The server's map was wiped above, yet the count is 4: the record still held 2, and the win
    // and the loss add one each. The number therefore comes from the record, not from an increment
    // on the server.
    EXPECT_EQ(stored["DailyPlayData"], (Json{{"03/20/2026", 4}}));
    EXPECT_EQ(data->FailStreak(), 1);
}

TEST_F(UserControllerTest, AGuestWritesNothingToTheCloudAndKeepsEverythingLocally) {
    const std::string guest = "0b6c3c2e-aaaa-4bbb-8ccc-123456789abc";
    // The false marks the id as not signed in. From here on the controller must change the record
    // and the local save but send nothing.
    Await(controller->FetchUserData(guest, false));
    controller->OnDefaultLevelSuccess(1).Forget();
    // The last argument is the value, not a day: progress is kept per month under the first of
    // that month, here 5 under "2026/03/01".
    controller->SetDailyProgress(2026, 3, 5).Forget();
    controller->SetDailyTrophies(2026, 3, 2).Forget();
    controller->SetStarterPackPurchased(true).Forget();
    controller->SetFacebookId("fb-1").Forget();
    controller->OnShare().Forget();
    controller->OnLoggedInWithProvider().Forget();
    controller->SetTargetFreeGemClaimDate(638000000000000000).Forget();
    EXPECT_TRUE(Await(controller->OnAvatarPurchased("cat")));
    EXPECT_TRUE(Await(controller->OnAvatarChanged("cat")));
    core::LogCapture log;
    user->HintCurrency->SetCurrency(3);
    // Nothing is even queued for the guest's document (the cloud's own rules are the second line).
    EXPECT_EQ(FirebaseFirestore::PendingWriteCount(), 0);
    // A write sent by mistake would need some frames to be refused and logged, so the log is
    // checked only after these.
    RunFrames(10);
    EXPECT_FALSE(log.Contains(core::LogSeverity::Error, "could not be written"));
    EXPECT_FALSE(ServerHas(guest));

    // The next start (after a kill: nothing flushed at quit) finds all of it.
    Open();
    Await(controller->FetchUserData(guest, false));
    EXPECT_EQ(user->winCount, 1);
    EXPECT_EQ(user->guessOrder.at("1"), 1);
    EXPECT_EQ(user->dailyProgress.at("2026/03/01"), 5);
    EXPECT_EQ(user->dailyTrophies.at("2026/03/01"), 2);
    EXPECT_TRUE(user->avatars.at("cat"));
    EXPECT_EQ(user->currentAvatar, "cat");
    EXPECT_TRUE(user->starterPackPurchased);
    EXPECT_EQ(user->facebookId, "fb-1");
    EXPECT_TRUE(user->firstShareCompleted);
    EXPECT_EQ(user->HintCurrency->Currency(), 3);
    EXPECT_EQ(user->dailyPlayData.at("03/20/2026"), 1);
}

TEST_F(UserControllerTest, ACorruptGuestCopyFallsBackToDefaultsWithALogLine) {
    // The text breaks off inside a string, so it cannot be parsed as JSON.
    data->SetLocalUserData("{\"id\": \"abc");
    core::LogCapture log;
    Await(controller->FetchUserData("guest-0001", false));
    EXPECT_EQ(user->Id, "guest-0001");
    // The default name is "Player_" plus the first four characters of the id, so "guest-0001"
    // gives "Player_gues".
    EXPECT_EQ(user->nick, "Player_gues");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "guest profile could not be read"));
    // The unreadable text is kept unchanged under its own key, so falling back to defaults does
    // not lose it.
    EXPECT_EQ(save->Get<std::string>(cloud::User::BrokenLocalDataKey, ""), "{\"id\": \"abc");
}

TEST_F(UserControllerTest, SignInHandsTheGuestProfileOverWithItsMaps) {
    Await(controller->FetchUserData("guest-0001", false));
    controller->SetDailyProgress(2026, 3, 5).Forget();
    controller->SetDailyTrophies(2026, 3, 2).Forget();
    Await(controller->OnAvatarPurchased("cat"));
    controller->OnDefaultLevelSuccess(0).Forget();
    user->HintCurrency->SetCurrency(2);
    user->SetNick("Ann");

    const std::string uid = SignIn();
    // OnSignedIn gives the test nothing to await; the frames after it carry the hand-over to its
    // end.
    controller->OnSignedIn(uid);
    RunFrames(5);
    EXPECT_TRUE(data->IsLocalDataMigrated());
    const Json stored = Server(uid);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["id"], uid);
    // The guest's own name "Ann" is not handed over. The document gets a default name built from
    // the new id, while the counts and maps come along.
    EXPECT_EQ(stored["nick"], "Player_" + uid.substr(0, 4));
    EXPECT_EQ(stored["WinCount"], 1);
    EXPECT_EQ(stored["DailyProgress"], (Json{{"2026/03/01", 5}}));
    EXPECT_EQ(stored["DailyTrophies"], (Json{{"2026/03/01", 2}}));
    EXPECT_EQ(stored["Avatars"], (Json{{"cat", true}}));
    EXPECT_EQ(user->dailyTrophies.at("2026/03/01"), 2);

    // A second hand-over does nothing.
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}}));
    // The server document was cut down to its id, so the exact comparison below fails if a
    // repeated hand-over writes even one field.
    controller->OnSignedIn(uid);
    RunFrames(5);
    EXPECT_EQ(Server(uid), (Json{{"id", uid}}));
}

TEST_F(UserControllerTest, SaveUserDataCreatesOnlyAMissingDocument) {
    const std::string uid = SignIn();
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"WinCount", 7}}));
    auto other = std::make_shared<cloud::User>();
    other->Id = uid;
    other->winCount = 1;
    user->winCount = 3;
    // The document exists, so the save must leave both sides alone: the server keeps 7 and the
    // controller's record keeps 3, and the 1 in the passed record goes nowhere.
    Await(controller->SaveUserData(other));
    EXPECT_EQ(Server(uid)["WinCount"], 7);
    EXPECT_EQ(user->winCount, 3);

    ASSERT_TRUE(LocalCloud::Server().Exec(
        std::string("DELETE FROM documents WHERE path = 'users/" + uid + "'").c_str()));
    // The device copy is deleted as well as the server row, so neither store can still report the
    // document as present.
    ASSERT_TRUE(LocalCloud::Device().Exec("DELETE FROM cached_documents"));
    Await(controller->SaveUserData(other));
    EXPECT_EQ(Server(uid)["WinCount"], 1);
    // Once the document has really been created, the passed record also becomes the content of the
    // controller's record, replacing the 3.
    EXPECT_EQ(user->winCount, 1);
    EXPECT_EQ(user->Id, uid);
}

TEST_F(UserControllerTest, FieldUpdatesWriteOnlyTheirKeys) {
    const std::string uid = SignedInWith(Json{{"nick", "Ann"}, {"Hint", 5}, {"Gem", 3}});
    // The server document is replaced without "nick" after the fetch, so whatever appears in it
    // later was written by one of the updates below.
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"Hint", 5}, {"Gem", 3}}));
    // No controller method is called here: the change of the currency itself starts the write.
    // There is no task to await, which is why frames are run before the server is read.
    user->HintCurrency->AddCurrency(-2); // the record reports its change
    Await(controller->ModifyCurrency(CurrencyID::GemID, 10));
    Await(controller->OnChestOpen(CurrencyID::StarChestID));
    Await(controller->OnChestOpen(CurrencyID::LevelChestID));
    Await(controller->UpdateNickname("Bea"));
    // An empty name is ignored, so "Bea" must survive in the record and on the server.
    Await(controller->UpdateNickname(""));
    Await(controller->SetDailyProgress(2025, 3, 9));
    Await(controller->SetCloudMessagingToken("tok"));
    EXPECT_FALSE(Await(controller->OnAvatarChanged("-"))); // already the current one
    EXPECT_TRUE(Await(controller->OnAvatarChanged("dog")));
    RunFrames(3);
    const Json stored = Server(uid);
    EXPECT_EQ(stored["Hint"], 3.0);
    // Json compares 3 and 3.0 as equal, so the number type needs its own check: the seeded integer
    // 5 has to come back as a floating-point 3.0.
    EXPECT_TRUE(stored["Hint"].is_number_float());
    EXPECT_EQ(stored["Gem"], 13.0);
    EXPECT_EQ(stored["StarChestOpen"], 1);
    EXPECT_EQ(stored["LevelChestOpen"], 1);
    EXPECT_EQ(stored["nick"], "Bea");
    EXPECT_EQ(stored["DailyProgress"], (Json{{"2025/03/01", 9}}));
    EXPECT_EQ(stored["CloudMessagingToken"], "tok");
    EXPECT_EQ(stored["CurrentAvatar"], "dog");
    EXPECT_EQ(stored["LastUpdateTime"], Tick());
    EXPECT_EQ(user->nick, "Bea");
}

TEST_F(UserControllerTest, AFailedWriteIsLoggedKeptLocallyAndNotRetried) {
    const std::string uid = SignedInWith(Json{{"FirstShareCompleted", false}});
    // Unlike Offline, which keeps a write waiting, this fault makes it fail at once. The task
    // still ends normally, the error goes to the log and nothing stays queued.
    LocalCloud::SetFault(CloudFault::Error);
    core::LogCapture log;
    auto share = controller->OnShare();
    EXPECT_TRUE(user->firstShareCompleted);
    Await(share);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the first share could not be written"));
    EXPECT_EQ(FirebaseFirestore::PendingWriteCount(), 0);
    LocalCloud::SetFault(CloudFault::None);
    RunSeconds(1);
    // The fault has been gone for a second and the server still says false, which shows that the
    // failed write was not sent again. The record keeps its true.
    EXPECT_EQ(Server(uid)["FirstShareCompleted"], false);
    // Already shared: nothing more is sent.
    EXPECT_TRUE(controller->OnShare().IsCompleted());
    EXPECT_EQ(FirebaseFirestore::PendingWriteCount(), 0);
}

TEST_F(UserControllerTest, OfflineChangesAreMadeAtOnceAndTheClientDeliversThemLater) {
    const std::string uid = SignedInWith(Json{{"WinCount", 1}});
    LocalCloud::SetFault(CloudFault::Offline);
    auto win = controller->OnDefaultLevelSuccess(0);
    EXPECT_EQ(user->winCount, 2);
    RunSeconds(2);
    // An offline write stays pending instead of failing, so its task is open after two seconds
    // although the record already shows the win. It completes once the connection is back.
    EXPECT_FALSE(win.IsCompleted());
    LocalCloud::SetFault(CloudFault::None);
    Await(win);
    EXPECT_EQ(Server(uid)["WinCount"], 2);
}

TEST_F(UserControllerTest, ACancelledUpdateIsLoggedAsAFailure) {
    SignedInWith(Json::object());
    // Offline keeps the write waiting, so the token is cancelled while the update is still in
    // progress.
    LocalCloud::SetFault(CloudFault::Offline);
    core::CancellationTokenSource cancel;
    core::LogCapture log;
    auto task = controller->UpdateNickname("Cy", cancel.Token());
    RunFrames(2);
    cancel.Cancel();
    RunFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    // Cancellation does not reach the caller as a cancelled or faulted task; the only trace of it
    // is the logged error.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the nickname could not be written"));
}

TEST_F(UserControllerTest, SoftFetchReadsAgainOnlyAfterItsIntervalAndOnlyWhenSignedIn) {
    const std::string uid = SignedInWith(Json{{"WinCount", 1}});
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"WinCount", 8}}));
    // The same argument is passed after 80 and after about 90 seconds. The first call must keep
    // the old 1 and the second must read the new 8, so the interval ends between them.
    RunSeconds(80);
    Await(controller->SoftFetch(42));
    EXPECT_EQ(user->winCount, 1);
    RunSeconds(10);
    Await(controller->SoftFetch(42));
    EXPECT_EQ(user->winCount, 8);
    user->isAuthenticated = false;
    ASSERT_TRUE(LocalCloud::AdminSetDocument("users/" + uid, Json{{"id", uid}, {"WinCount", 9}}));
    Await(controller->SoftFetch(42));
    EXPECT_EQ(user->winCount, 8);
}

TEST_F(UserControllerTest, OtherPlayersAreReadForStatisticsOnlyAndNeverDeleted) {
    const std::string uid = SignedInWith(Json::object());
    ASSERT_TRUE(LocalCloud::AdminSetDocument(
        "users/rival-1",
        Json{{"id", "rival-1"}, {"nick", "Eve-Secret"}, {"WinCount", 4}, {"CloudMessagingToken", "t"}}));
    core::LogCapture log;
    auto rival = Await(controller->GetLeagueUserData("rival-1"));
    EXPECT_TRUE(rival.success);
    EXPECT_EQ(rival.WinCount, 4);
    // An unknown player is an ordinary result with success set to false, not a faulted task.
    EXPECT_FALSE(Await(controller->GetLeagueUserData("nobody")).success);
    // Reading another player's document must not put that player's name in the log.
    EXPECT_FALSE(log.Contains("Eve-Secret"));

    // The refusal is a faulted task, so it is held and examined instead of awaited. The rival's
    // document must still exist afterwards, while the same call with the player's own id removes
    // that document.
    auto refused = controller->DeleteUserData("rival-1");
    RunFrames(2);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_TRUE(ServerHas("rival-1"));
    Await(controller->DeleteUserData(uid));
    EXPECT_FALSE(ServerHas(uid));
}

} // namespace
