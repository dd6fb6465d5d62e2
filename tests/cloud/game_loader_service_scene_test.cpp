/*
 * GameLoaderService::LoadGame is run against fakes that write each call into one shared journal,
 * so the tests can check which steps ran and in what order. The sequence goes from sign-in and
 * profile write through the profile read, server time and league set-up to the level set, which
 * comes last. Each fake can answer at once, fail or stall, which shows that no single step keeps
 * the level set from being fetched. MakeServices builds a new set of services over the same
 * folder, Load then runs the sequence and gives the game time it took. Save, data, user and cache
 * services are the real ones; what a test arranges has to be set between MakeServices and Load.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/GameLoaderService.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/auth/AnonymousAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "cloud/cache/CacheService.h"
#include "cloud/content/ILevelController.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/app/Application.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/save/SaveService.h"
#include "cloud/GameLoaderPorts.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// How a fake step behaves: answers at once, fails, or does not answer for an hour.
enum class Mode { Ok, Fail, Stall };

// Ok falls through and ends without a wait, so a run of Ok steps takes no game time. Fail throws
// inside the coroutine, so the error belongs to the returned task. The 3600 s of Stall are far
// beyond the minute Load allows, so only a limit in the loader can get past it.
core::Task<void> Behave(Mode mode) {
    if (mode == Mode::Fail) throw std::runtime_error("the fake step failed");
    if (mode == Mode::Stall) co_await core::Tasks::Delay(3600);
}
// The value is taken by copy because it has to live in the coroutine across the wait. Waiting on
// Behave first means that a failing or stalled step never hands the value out.
template <typename T> core::Task<T> BehaveWith(Mode mode, T value) {
    auto step = Behave(mode);
    co_await step;
    co_return value;
}
// For the members that no test steers.
core::Task<void> Done() {
    co_return;
}

// Everything the loader asks for, in order.
using Journal = std::vector<std::string>;

// Only the id and the success flag carry information. ErrorType answers Faulted even for a
// successful user, so code under test has to go by Success.
class FakeAuthUser final : public cloud::IAuthenticatorUser {
public:
    FakeAuthUser(std::string id, bool success) : id_(std::move(id)), success_(success) {}
    std::string PhotoUrl() const override { return {}; }
    std::string DisplayName() const override { return {}; }
    std::string Id() const override { return id_; }
    bool IsAnonymous() const override { return true; }
    bool Success() const override { return success_; }
    const std::optional<std::string>& Message() const override { return message_; }
    cloud::ErrorType ErrorType() const override { return cloud::ErrorType::Faulted; }
    std::shared_ptr<services::firebase::FirebaseAuthUser> User() const override { return nullptr; }

private:
    std::string id_;
    bool success_;
    // Never set. Message returns a reference, so the empty value has to be a member and not a
    // temporary.
    std::optional<std::string> message_;
};

class FakeAuth final : public cloud::IAuthenticationService {
public:
    // The journal is kept by reference and shared with the other fakes, which puts all steps into
    // one order. It must outlive them.
    explicit FakeAuth(Journal& journal) : journal_(journal) {}

    // Null while nobody is signed in. A test sets it up front to play a returning user.
    std::shared_ptr<cloud::IAuthenticatorUser> current;
    // The id a successful anonymous sign-in gives; empty: the sign-in fails.
    std::string signInId;
    Mode signInMode = Mode::Ok;
    bool getUserThrows = false;
    // Starts as true so that a test can see the loader switch it off after a signed-in start.
    bool setUserDataOnLogin = true;

    std::shared_ptr<cloud::IAuthenticatorUser> AuthenticatorUserResult() const override { return result_; }
    bool SetUserDataOnLogin() const override { return setUserDataOnLogin; }
    void SetSetUserDataOnLogin(bool value) override { setUserDataOnLogin = value; }
    core::Task<void> SignUp(std::shared_ptr<cloud::IAuthenticator>) override { return Done(); }
    // Notes the attempt, stores its result and only then lets the mode decide how the task ends.
    // The journal therefore shows a sign-in even if it fails or stalls.
    core::Task<void> SignIn(std::shared_ptr<cloud::IAuthenticator> authenticator) override {
        // The cast gives null for any other kind of authenticator, so the journal tells which kind
        // the loader chose.
        journal_.push_back(std::dynamic_pointer_cast<cloud::AnonymousAuthenticator>(authenticator)
                               ? "SignIn(anonymous)"
                               : "SignIn(other)");
        // A result is stored for a failed attempt too, with an empty id and Success false, so the
        // failure can be read without an exception.
        result_ = std::make_shared<FakeAuthUser>(signInId, !signInId.empty());
        // Changed only by a real success, so after a failure or a stall the loader still finds no
        // user and has to go on as a guest.
        if (signInMode == Mode::Ok && !signInId.empty()) current = result_;
        return Behave(signInMode);
    }
    core::Task<void> SignInWithLastCredentials() override { return Done(); }
    bool IsSignedInWithAuthenticator(const std::shared_ptr<cloud::IAuthenticator>&) const override {
        return false;
    }
    bool IsSignedInWithAnyAuthenticator() const override { return false; }
    core::Task<void> SilentSignIn() override { return Done(); }
    core::Task<void> SilentSignIn(std::shared_ptr<cloud::IAuthenticator>) override { return Done(); }
    core::Task<void> SignOut(std::shared_ptr<cloud::IAuthenticator>) override { return Done(); }
    void SignOut() override {}
    core::Task<void> DeleteAccount() override { return Done(); }
    std::shared_ptr<cloud::IAuthenticatorUser> GetUserWithAuthenticator() const override { return current; }
    // Throws directly, with no task to carry the error, which tests a step that is not
    // asynchronous. The two neighbours that return the same user never throw.
    std::shared_ptr<cloud::IAuthenticatorUser> GetUser() const override {
        if (getUserThrows) throw std::runtime_error("the fake auth cannot read its user");
        return current;
    }
    std::shared_ptr<cloud::IAuthenticatorUser> CurrentUser() const override { return current; }

protected:
    std::vector<std::shared_ptr<cloud::IAuthenticator>> RegisteredProviders() const override {
        return {anonymous_};
    }

private:
    Journal& journal_;
    std::shared_ptr<cloud::IAuthenticatorUser> result_;
    std::shared_ptr<cloud::IAuthenticator> anonymous_ = std::make_shared<cloud::AnonymousAuthenticator>();
};

// Watches the steps the loader runs on the profile; the rest changes nothing.
class FakeUserController final : public testsupport::NullUserController {
public:
    // The user is the same object the loader holds, so what FetchUserData writes into it is what
    // the loader then reads.
    FakeUserController(Journal& journal, std::shared_ptr<cloud::User> user)
        : journal_(journal), user_(std::move(user)) {}

    Mode fetchMode = Mode::Ok;
    Mode saveMode = Mode::Ok;
    Mode leagueActiveMode = Mode::Ok;
    // What the fetched profile holds.
    std::int32_t fetchedLeague = -1;
    std::string fetchedRoom = "-";
    std::string fetchedId;
    bool fetchedAuthenticated = false;
    std::string savedId;
    std::string savedNick;
    std::string savedRoom;
    // Empty until the loader calls, which keeps "never called" apart from "called with false".
    std::optional<bool> leagueActive;

    bool IsUsingDefaultNick() const override { return false; }
    std::shared_ptr<cloud::User> User() const override { return user_; }

    // The profile is filled before the mode is applied, so league and room are set even when the
    // read is told to fail.
    core::Task<void> FetchUserData(std::string userId, bool isAuthenticated,
                                   core::CancellationToken) override {
        journal_.push_back("FetchUserData");
        fetchedId = userId;
        fetchedAuthenticated = isAuthenticated;
        user_->league = fetchedLeague;
        user_->room = fetchedRoom;
        return Behave(fetchMode);
    }
    // Copies the fields at the time of the call. The user is shared and a later fetch writes its
    // room again, so a check on the object afterwards would not show what was saved.
    core::Task<void> SaveUserData(std::shared_ptr<cloud::User> userToSave, core::CancellationToken) override {
        journal_.push_back("SaveUserData");
        savedId = userToSave->Id;
        savedNick = userToSave->Nick();
        savedRoom = userToSave->Room();
        return Behave(saveMode);
    }
    core::Task<void> SetLeagueActive(bool active, core::CancellationToken) override {
        journal_.push_back("SetLeagueActive");
        leagueActive = active;
        return Behave(leagueActiveMode);
    }

private:
    Journal& journal_;
    std::shared_ptr<cloud::User> user_;
};

class FakeTime final : public cloud::ITimeController {
public:
    explicit FakeTime(Journal& journal) : journal_(journal) {}
    Mode mode = Mode::Ok;
    core::Task<std::shared_ptr<foundation::ServerTime>> GetServerTime(core::CancellationToken) override {
        journal_.push_back("GetServerTime");
        // A fixed time, so no result depends on the clock of the machine.
        return BehaveWith(mode, std::make_shared<foundation::ServerTime>("01/02/2026 10:00:00"));
    }
    std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override { return nullptr; }

private:
    Journal& journal_;
};

class FakeLevels final : public cloud::ILevelController {
public:
    explicit FakeLevels(Journal& journal) : journal_(journal) {}
    Mode mode = Mode::Ok;
    std::string key;
    // Empty until a fetch, so a test can tell that the loader passed false and did not just skip
    // the call.
    std::optional<bool> force;
    core::ReactiveProperty<std::shared_ptr<cloud::LevelSet>>& Level() override { return level_; }
    core::Task<std::shared_ptr<cloud::LevelSet>> FetchLevelData(std::string keyIn, bool forceIn) override {
        journal_.push_back("FetchLevelData");
        key = keyIn;
        force = forceIn;
        // A successful fetch gives a null level set, so these tests cover the call and its
        // arguments, not the content.
        return BehaveWith(mode, std::shared_ptr<cloud::LevelSet>());
    }

private:
    Journal& journal_;
    core::ReactiveProperty<std::shared_ptr<cloud::LevelSet>> level_;
};

class FakeLeaderboard final : public cloud::ILeagueRoom {
public:
    explicit FakeLeaderboard(Journal& journal) : journal_(journal) {}
    Mode roomMode = Mode::Ok;
    bool setUserThrows = false;
    std::optional<std::string> userId;
    std::string username;
    std::string league;
    std::string room;
    // The journal entry comes before the throw, so a refused user still counts as a step that was
    // tried. There is no task here: the error hits the loader directly.
    void SetCurrentUser(std::optional<std::string> id, std::string name) override {
        journal_.push_back("SetCurrentUser");
        if (setUserThrows) throw std::runtime_error("the fake league service refused the user");
        userId = std::move(id);
        username = std::move(name);
    }
    // Both values are kept even if the task then fails or stalls, since the mode is applied last.
    core::Task<void> SetLeagueAndRoom(std::string leagueIn, std::string roomIn) override {
        journal_.push_back("SetLeagueAndRoom");
        league = std::move(leagueIn);
        room = std::move(roomIn);
        return Behave(roomMode);
    }

private:
    Journal& journal_;
};

struct GameLoaderServiceTest : testsupport::SceneFixture {
    // The paths point into the test's own folder before any service is made, so saves and cache
    // files stay out of other data.
    GameLoaderServiceTest() {
        engine::Paths::SetPersistentDataPath(temp.path() / "data");
        engine::Paths::SetTemporaryCachePath(temp.path() / "cache");
        engine::Files::CreateFolders(temp.path() / "data");
        engine::Files::CreateFolders(temp.path() / "cache");
        MakeServices();
    }
    // Lets go of the loader first, while the journal and the services it calls still exist.
    ~GameLoaderServiceTest() override { loader.reset(); }

    // A new run of the app over the same data folder.
    void MakeServices() {
        // The old loader goes before the services it was built on are replaced.
        loader.reset();
        // A new SaveService knows only what was written to the folder. A test that wants data to
        // survive this call has to write it first.
        save = std::make_shared<foundation::SaveService>();
        data = std::make_shared<foundation::DataService>(save, std::make_shared<core::SignalBus>());
        user = std::make_shared<cloud::User>(save, data);
        // Cleared, not replaced: the fakes hold a reference to this one vector.
        journal.clear();
        auth = std::make_shared<FakeAuth>(journal);
        users = std::make_shared<FakeUserController>(journal, user);
        time = std::make_shared<FakeTime>(journal);
        levels = std::make_shared<FakeLevels>(journal);
        leaderboard = std::make_shared<FakeLeaderboard>(journal);
        // The configs are the one part that is not made anew, so what Configure set holds for
        // later runs in the same test.
        loader = std::make_shared<cloud::GameLoaderService>(users, levels, auth,
                                                            std::make_shared<cloud::CacheService>(),
                                                            leaderboard, data, user, time, configs);
    }

    // Runs LoadGame to its end (at most a minute of game time); the game time it took.
    double Load() {
        const double start = loop.clock().time();
        auto task = loader->LoadGame();
        // 60 * 60 frames of 1/60 s are 60 s of game time. The task is checked before each frame,
        // so a load that ends within the call runs no frame and takes exactly 0.
        for (int frame = 0; frame < 60 * 60 && !task.IsCompleted(); ++frame)
            RunFrames(1);
        EXPECT_TRUE(task.IsCompleted()) << "LoadGame did not end";
        // Taking the result brings out an error the task may hold. It is read only once the task
        // has ended, so a hanging load is reported as such.
        if (task.IsCompleted()) task.Result(); // never fails
        return loop.clock().time() - start;
    }

    // Returns void because ASSERT_TRUE can only be used in such a function.
    void Configure(const std::string& json) {
        auto parsed = core::ParseJson(json);
        ASSERT_TRUE(parsed);
        // Starts from a default record and reads the JSON over it, so a test names just the
        // settings it cares about.
        foundation::StandardSetupConfigData record;
        ReadJson(core::JsonReader(*parsed.value, "StandardSetupConfigData"), record);
        configs->SetConfigData(std::make_shared<foundation::StandardSetupConfigData>(record));
    }

    bool CacheFolderExists() const {
        return engine::Files::IsFolder(cloud::CacheService::PERSISTENT_CACHE_DIR());
    }

    // Declared before the services, so it is destroyed after them.
    test::TempFolder temp;
    core::LogCapture log;
    Journal journal;
    std::shared_ptr<foundation::StandardSetupConfigs> configs =
        std::make_shared<foundation::StandardSetupConfigs>();
    std::shared_ptr<foundation::SaveService> save;
    std::shared_ptr<foundation::DataService> data;
    std::shared_ptr<cloud::User> user;
    std::shared_ptr<FakeAuth> auth;
    std::shared_ptr<FakeUserController> users;
    std::shared_ptr<FakeTime> time;
    std::shared_ptr<FakeLevels> levels;
    std::shared_ptr<FakeLeaderboard> leaderboard;
    std::shared_ptr<cloud::GameLoaderService> loader;
};

TEST_F(GameLoaderServiceTest, AFirstStartSignsInAnonymouslyCreatesTheProfileAndReadsItBack) {
    // A non-empty id is what makes the fake sign-in succeed.
    auth->signInId = "Fb7Kq2xYz9";
    // No step waits, so the whole sequence has to end inside the call to LoadGame.
    EXPECT_EQ(Load(), 0.0);
    // Comparing the whole journal checks order, repeats and absent steps at once. The new profile
    // is saved before it is fetched, so the read finds the account that was just created.
    EXPECT_EQ(journal, (Journal{"SignIn(anonymous)", "SaveUserData", "FetchUserData", "GetServerTime",
                                "SetLeagueActive", "SetCurrentUser", "SetLeagueAndRoom", "FetchLevelData"}));
    EXPECT_TRUE(log.Contains("GameLoaderService: User logged in first time with Id: Fb7Kq2xYz9."));
    EXPECT_EQ(users->savedId, "Fb7Kq2xYz9");
    EXPECT_EQ(users->savedRoom, "-");
    EXPECT_EQ(users->fetchedId, "Fb7Kq2xYz9");
    EXPECT_TRUE(users->fetchedAuthenticated);
    EXPECT_EQ(leaderboard->userId, std::optional<std::string>("Fb7Kq2xYz9"));
    // The league number is passed on as text: -1 becomes "-1".
    EXPECT_EQ(leaderboard->league, "-1");
    EXPECT_EQ(leaderboard->room, "-");
    // No configuration was given in this test, so the league flag is off and the level key is
    // "main".
    EXPECT_EQ(users->leagueActive, std::optional<bool>(false));
    EXPECT_EQ(levels->key, "main");
    EXPECT_EQ(levels->force, std::optional<bool>(false));
    EXPECT_TRUE(CacheFolderExists());
    // A signed-in start leaves the hand-over off; no guest id is made.
    EXPECT_FALSE(auth->setUserDataOnLogin);
    EXPECT_FALSE(data->LocalUserIDCreated());
}

TEST_F(GameLoaderServiceTest, AnExistingFirebaseUserIsNotSignedInAgainAndItsLeagueRoomIsHandedOn) {
    // Set before the load, so the loader finds a user and the journal must hold neither a sign-in
    // nor a profile write.
    auth->current = std::make_shared<FakeAuthUser>("Existing42", true);
    // These reach the user only through the fetch. The league service must therefore be set up
    // after it, or it would get older values.
    users->fetchedLeague = 3;
    users->fetchedRoom = "room-17";
    Configure(R"({"LeaderboardActive": true, "LevelFetchKey": "spring"})");
    Load();
    EXPECT_TRUE(log.Contains("GameLoaderService: User already logged in with Id: Existing42."));
    EXPECT_EQ(journal, (Journal{"FetchUserData", "GetServerTime", "SetLeagueActive", "SetCurrentUser",
                                "SetLeagueAndRoom", "FetchLevelData"}));
    EXPECT_EQ(users->fetchedId, "Existing42");
    EXPECT_EQ(leaderboard->league, "3");
    EXPECT_EQ(leaderboard->room, "room-17");
    EXPECT_EQ(users->leagueActive, std::optional<bool>(true));
    EXPECT_EQ(levels->key, "spring");
}

TEST_F(GameLoaderServiceTest, AFailedSignInPlaysAsAGuestWhoseIdIsMadeOnce) {
    Load(); // signInId empty: the provider answers a failure
    EXPECT_TRUE(log.Contains("GameLoaderService: Anonymous login failed, continuing as guest."));
    const std::string guestId = data->LocalUserID();
    // 36 characters are 32 hex digits and 4 hyphens in groups of 8, 4, 4, 4 and 12, which puts the
    // first hyphen at index 8 and the last at 23.
    ASSERT_EQ(guestId.size(), 36u);
    EXPECT_EQ(guestId.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(guestId[8], '-');
    EXPECT_EQ(guestId[23], '-');
    EXPECT_TRUE(data->LocalUserIDCreated());
    EXPECT_EQ(users->fetchedId, guestId);
    EXPECT_FALSE(users->fetchedAuthenticated);
    EXPECT_FALSE(user->isAuthenticated);
    // A guest is nobody to the league services; its profile goes to a later sign-in.
    EXPECT_EQ(leaderboard->userId, std::nullopt);
    EXPECT_TRUE(auth->setUserDataOnLogin);
    EXPECT_EQ(journal.back(), "FetchLevelData");

    // Puts the guest id into the folder. Without it the new services would find none and a second
    // id would be made.
    save->Write();
    MakeServices();
    Load();
    // The second sign-in fails as well, so this run is a guest again and has to take up the stored
    // id.
    EXPECT_EQ(data->LocalUserID(), guestId);
    EXPECT_EQ(users->fetchedId, guestId);
}

// The fault this guards against: one failing step used to end the sequence, so the level set was
// never fetched.
TEST_F(GameLoaderServiceTest, EveryFailingStepIsLoggedAndTheLevelSetIsStillFetched) {
    struct Case {
        const char* name;
        std::function<void(GameLoaderServiceTest&)> arrange;
        const char* logged;
    };
    // Each row breaks one fake and names the log line that must follow. The profile is written
    // only after a new sign-in, so that row needs an id as well, and its failure is logged under
    // the sign-in message because both belong to one step.
    const std::vector<Case> cases = {
        {"sign-in", [](auto& t) { t.auth->signInMode = Mode::Fail; }, "the anonymous sign-in failed"},
        {"profile write",
         [](auto& t) {
             t.auth->signInId = "NewUser123";
             t.users->saveMode = Mode::Fail;
         },
         "the anonymous sign-in failed"},
        {"current user", [](auto& t) { t.auth->getUserThrows = true; }, "reading the current user failed"},
        {"profile read", [](auto& t) { t.users->fetchMode = Mode::Fail; }, "the profile read failed"},
        {"server time", [](auto& t) { t.time->mode = Mode::Fail; }, "the server time failed"},
        {"league flag", [](auto& t) { t.users->leagueActiveMode = Mode::Fail; },
         "the league flag write failed"},
        {"league user", [](auto& t) { t.leaderboard->setUserThrows = true; },
         "setting the league user failed"},
        {"league room", [](auto& t) { t.leaderboard->roomMode = Mode::Fail; },
         "the league room set-up failed"},
        {"level set", [](auto& t) { t.levels->mode = Mode::Fail; }, "the level-set read failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes start in Ok mode, so the failure of one row does not carry into the next.
        MakeServices();
        // Cleared after the services are made, so the line looked for can only come from this
        // load.
        log.Clear();
        c.arrange(*this);
        // A failure is passed over at once and must not use up the time limit of its step.
        EXPECT_EQ(Load(), 0.0);
        EXPECT_TRUE(log.Contains(core::LogSeverity::Error, c.logged));
        EXPECT_EQ(journal.back(), "FetchLevelData");
        EXPECT_TRUE(CacheFolderExists());
        // The steps after the failure all ran.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "GetServerTime"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "SetLeagueAndRoom"), 1);
    }
}

TEST_F(GameLoaderServiceTest, AStalledStepHoldsTheSequenceOnlyUntilItsLimit) {
    using Loader = cloud::GameLoaderService;
    struct Case {
        const char* name;
        std::function<void(GameLoaderServiceTest&)> arrange;
        double limit;
    };
    // The limits are read from the loader, so changing one there needs no change here. The profile
    // write has a limit of its own although its errors are logged with the sign-in.
    const std::vector<Case> cases = {
        {"sign-in", [](auto& t) { t.auth->signInMode = Mode::Stall; }, Loader::kSignInLimitSeconds},
        {"profile write",
         [](auto& t) {
             t.auth->signInId = "NewUser123";
             t.users->saveMode = Mode::Stall;
         },
         Loader::kProfileWriteLimitSeconds},
        {"profile read", [](auto& t) { t.users->fetchMode = Mode::Stall; }, Loader::kProfileReadLimitSeconds},
        {"server time", [](auto& t) { t.time->mode = Mode::Stall; }, Loader::kServerTimeLimitSeconds},
        {"level set", [](auto& t) { t.levels->mode = Mode::Stall; }, Loader::kLevelSetLimitSeconds},
        // Started and not awaited: they hold nothing.
        {"league flag", [](auto& t) { t.users->leagueActiveMode = Mode::Stall; }, 0.0},
        {"league room", [](auto& t) { t.leaderboard->roomMode = Mode::Stall; }, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeServices();
        log.Clear();
        c.arrange(*this);
        const double took = Load();
        // The limits count frames of 1/60 s, so the sum may fall a hair short of the limit.
        EXPECT_GE(took, c.limit - 1e-6);
        // 0.1 s leaves room for about six frames after the limit. In the rows with limit 0 it also
        // proves that the stalled task was not waited for.
        EXPECT_LE(took, c.limit + 0.1);
        EXPECT_EQ(journal.back(), "FetchLevelData");
        // The league tasks are still stalled when Load returns. They have neither failed nor run
        // out of time, so no error line is asked of them.
        if (c.limit > 0) {
            EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "GameLoaderService: "));
        }
    }
}

TEST_F(GameLoaderServiceTest, AGuestWhoSignsInLaterHandsItsCopyOverOnce) {
    struct Case {
        std::string guestNick;
        std::string expectedNick;
    };
    // A default nickname is "Player_" and the first four characters of the id: 9f3e0000-guest
    // gives Player_9f3e, and FireUser88 gives Player_Fire. Only a name that matches the old id in
    // this way is replaced.
    const std::vector<Case> cases = {
        {"Player_9f3e", "Player_Fire"}, // a default nickname follows the new id
        {"Alice", "Alice"},             // a chosen one stays
        {"", ""},                       // and so does the empty one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guestNick);
        MakeServices();
        // Each load leaves this flag true, and a copy marked as taken over is not read again, so
        // every row sets it back.
        data->SetIsLocalDataMigrated(false);
        // The copy has a win count to carry over and a room that must not be: WinCount arrives as
        // 7, while the saved room is "-" and not "old-room".
        data->SetLocalUserData(R"({"id": "9f3e0000-guest", "nick": ")" + c.guestNick +
                               R"(", "WinCount": 7, "room": "old-room"})");
        auth->signInId = "FireUser88";
        Load();
        EXPECT_TRUE(data->IsLocalDataMigrated());
        EXPECT_EQ(users->savedId, "FireUser88");
        EXPECT_EQ(users->savedNick, c.expectedNick);
        EXPECT_EQ(users->savedRoom, "-");
        EXPECT_EQ(user->WinCount(), 7);
    }

    // Taken over already: a second new account does not read the copy again.
    MakeServices();
    data->SetIsLocalDataMigrated(true);
    data->SetLocalUserData(R"({"id": "x", "nick": "Bob", "WinCount": 99})");
    auth->signInId = "Another77";
    Load();
    // The stored copy holds 99 wins, so this number would show that it had been read a second
    // time.
    EXPECT_NE(user->WinCount(), 99);
}

TEST_F(GameLoaderServiceTest, AGuestCopyThatCannotBeReadStillGivesTheNewAccountItsProfile) {
    // Not valid JSON, so the hand-over fails after the sign-in has already succeeded.
    data->SetLocalUserData("{not json");
    auth->signInId = "FireUser88";
    Load();
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the guest copy could not be read"));
    // The profile is still saved under the new id, so the account does not stay without one
    // because of a broken guest copy.
    EXPECT_EQ(users->savedId, "FireUser88");
    EXPECT_EQ(journal.back(), "FetchLevelData");
}

} // namespace
