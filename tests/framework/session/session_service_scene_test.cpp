/*
 * Takes the session service through first start, restore, ban, offline start and retry, and checks
 * the login state, stored preferences, user folders, request counts and log lines. NewService
 * points the shared factory at the test backend and keeps every service it makes, so that the
 * fixture can dispose them at the end. PreLoadInitAsync is the usual way in: it restores when a
 * refresh token is stored and registers otherwise. Preferences and the stored token outlive a
 * disposed service, so a second service in the same test plays the next start of the app. Tests
 * that need answers the backend does not give put a scripted factory in place before they call
 * NewService.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/backoff/ExponentialBackoffHandler.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/session/SessionAdapter.h"
#include "framework/session/SessionAdapterFactory.h"
#include "framework/session/SessionInstaller.h"
#include "framework/session/SessionService.h"
#include "support/SondelBackendFixture.h"

using framework::LoginStates;
using framework::SessionService;
using services::SondelBackendFault;
namespace fs = std::filesystem;

namespace {

// Takes the place of the ban popup and keeps the reason and end time of each call, so the size of
// the list tells how often the service asked for it. It returns true, and the ban test then
// expects the log line saying that the popup was displayed.
struct RecordingPresenter final : framework::IBannedPlayerPresenter {
    std::vector<std::pair<std::string, Sondel::DateTimeOffset>> shown;
    bool ShowBan(const std::string& reason, Sondel::DateTimeOffset until) override {
        shown.emplace_back(reason, until);
        return true;
    }
};

struct SessionServiceTest : testsupport::SondelBackendFixture {
    // Member initializers run before the constructor body, so this reads the level before the body
    // raises it to ALL. Moving the read into the body after that call would make the destructor
    // restore the wrong level.
    framework::KorvelLogLevel savedLevel = framework::KorvelLog::GetLogLevel();
    std::shared_ptr<framework::SessionAdapterFactory> factory =
        std::make_shared<framework::SessionAdapterFactory>();
    std::shared_ptr<framework::KorvelFrameworkSettings> settings =
        std::make_shared<framework::KorvelFrameworkSettings>();
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    // Keeps the services alive until the fixture ends, so a test that stops early at a failed
    // ASSERT still has its services disposed.
    std::vector<std::shared_ptr<SessionService>> services;

    SessionServiceTest() {
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        settings->environmentInfo = framework::SerializableEnvironmentInfo("dev", testsupport::kTestClientId,
                                                                           testsupport::kTestClientSecret);
        Sondel::SondelSDK::Initialize();
        SetNetwork(true);
    }
    ~SessionServiceTest() override {
        // This body runs before the base fixture is destroyed, so the services shut down while its
        // server and loop still exist. The log level goes back last, after the messages of the
        // shutdown.
        for (auto& s : services)
            s->Dispose();
        services.clear();
        framework::KorvelLog::SetLogLevel(savedLevel);
    }

    std::shared_ptr<SessionService> NewService() {
        // The URL is read on each call, so a test that restarts the server gets the current one
        // with its next service. The factory is shared, which means the new URL also applies to
        // services made earlier. A test that replaces the factory must do so before this call,
        // because the service receives the pointer held at that moment.
        factory->SetServerUrl(server.BaseUrl());
        auto service = std::make_shared<SessionService>(
            factory, settings, presenter,
            std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
        services.push_back(service);
        return service;
    }
    // A full start-up login; returns the account id.
    std::string LogIn(const std::shared_ptr<SessionService>& service) {
        Await(service->PreLoadInitAsync());
        EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
        // The EXPECT above does not stop the test, so a failed login comes back as an empty id
        // instead of reading an empty optional.
        return service->GetSondelAccountId().value_or("");
    }
    static std::string Pref(const char* key) { return engine::PlayerPrefs::GetString(key); }
    static fs::path Users() { return SessionService::UsersPath(); }
    static void MakeUserFolder(const std::string& id) {
        fs::create_directories(Users() / id);
        // The file makes a move visible: a folder that was merely created under the new id would
        // not contain it. The temporary stream is closed at the end of the statement, so the file
        // is complete before a login moves the folder.
        std::ofstream(Users() / id / "save.json") << "{}";
    }
};

} // namespace

TEST_F(SessionServiceTest, ANewInstallRegistersMovesTheGuestFolderAndStoresTheIds) {
    StartServer();
    auto service = NewService();
    // On a new install the first read makes up a guest id and stores it. Later reads must return
    // the stored one, or the guest's folder would be lost before the login could move it.
    const std::string guest = service->CurrentUserId();
    ASSERT_EQ(guest.rfind("Local-", 0), 0u);
    // Six characters for the prefix and 36 for a GUID in its hyphenated form, 32 digits and 4
    // hyphens.
    EXPECT_EQ(guest.size(), 6u + 36u);
    EXPECT_EQ(Pref(SessionService::LastUserIdKey), guest);
    EXPECT_EQ(service->CurrentUserId(), guest);
    MakeUserFolder(guest);

    core::LogCapture capture;
    const std::string account = LogIn(service);
    ASSERT_FALSE(account.empty());
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(server.RequestCount("sessions/register"), 1u);
    EXPECT_EQ(server.RequestCount("sessions/refresh"), 0u);
    EXPECT_EQ(Pref(SessionService::LastUserIdKey), account);
    EXPECT_EQ(Pref(SessionService::AccountIdKey), account);
    EXPECT_FALSE(Pref(SessionService::LastCustomerIdKey).empty());
    EXPECT_EQ(Pref(SessionService::LastCustomerIdKey), service->Get()->GetCurrentPlayer()->GetCustomerId());
    // With no earlier customer on the device the key must be absent, not present with an empty
    // value.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SessionService::PreviousCustomerIdKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SessionService::SessionCountKey), 1);
    // The saved file has to turn up under the account id and the guest folder has to be gone, so
    // the data is moved and not copied.
    EXPECT_TRUE(fs::exists(Users() / account / "save.json"));
    EXPECT_FALSE(fs::exists(Users() / guest));
    EXPECT_EQ(service->UserDataPath(), Users() / account);
    EXPECT_TRUE(capture.Contains(
        "[Korvel/SondelSessionService]: Sondel.Session successfully initialized. Player registered."));
    EXPECT_TRUE(capture.Contains("[Korvel/SessionService]: Has restorable session: False"));
    EXPECT_TRUE(capture.Contains("Login Finished, logged in: LoggedIn"));
    EXPECT_TRUE(capture.Contains("RegisterSession took "));

    // The refresh token is a secret: no log line carries it.
    const std::string token = service->Get()->GetRefreshToken();
    // Searching for an empty string succeeds at position 0 of any line, so without this check a
    // missing token would show up as a leak in every log line.
    ASSERT_FALSE(token.empty());
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(SessionServiceTest, AReturningPlayerIsRestoredAndEachStartCounts) {
    StartServer();
    auto first = NewService();
    const std::string account = LogIn(first);
    first->Dispose();
    EXPECT_EQ(first->LoginState(), LoginStates::LoggedOut);
    EXPECT_FALSE(first->IsReady());
    // After Dispose the session can no longer be fetched. This differs from an offline start,
    // where the state is also LoggedOut but Get works.
    EXPECT_THROW(first->Get(), std::logic_error);
    first->Dispose(); // twice is harmless

    auto second = NewService();
    core::LogCapture capture;
    EXPECT_EQ(LogIn(second), account);
    // The counters cover the whole life of the server: the one registration belongs to the first
    // service and the one refresh to the second.
    EXPECT_EQ(server.RequestCount("sessions/refresh"), 1u);
    EXPECT_EQ(server.RequestCount("sessions/register"), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SessionService::SessionCountKey), 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SessionService::PreviousCustomerIdKey));
    EXPECT_TRUE(capture.Contains("Sondel.Session successfully initialized. Player restored"));
    EXPECT_TRUE(capture.Contains("Has restorable session: True"));
}

TEST_F(SessionServiceTest, AnotherAccountOnTheDeviceKeepsThePreviousCustomerId) {
    StartServer();
    // Plays the part of a player who used the device before. The registration returns a different
    // customer id, and the service must save the old one under the previous key before it
    // overwrites the last one.
    engine::PlayerPrefs::SetString(SessionService::LastCustomerIdKey, "old-customer");
    auto service = NewService();
    core::LogCapture capture;
    LogIn(service);
    const std::string customer = Pref(SessionService::LastCustomerIdKey);
    EXPECT_NE(customer, "old-customer");
    EXPECT_EQ(Pref(SessionService::PreviousCustomerIdKey), "old-customer");
    EXPECT_TRUE(capture.Contains("Account switched from old-customer to " + customer));
}

TEST_F(SessionServiceTest, ABannedPlayerStaysLoggingInWithTheBanShownUntilALoginSucceeds) {
    StartServer(SondelBackendFault::Ban);
    auto service = NewService();
    core::LogCapture capture;
    // Kept as a task and not awaited, because it stays pending for as long as the ban lasts.
    auto preload = service->PreLoadInitAsync();
    ASSERT_TRUE(RunUntil([&] { return !presenter->shown.empty(); }));
    // Long enough to expose an unwanted retry: on the schedule for an unreachable backend,
    // attempts at 4, 9, 19, 49 and 109 seconds would fall into this span. The single registration
    // and the single popup checked below show that a ban stops the retries.
    loop.RunSeconds(120);
    EXPECT_FALSE(preload.IsCompleted());
    EXPECT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].first, "Violation of the terms of service");
    // This ban has no end date, which is expressed by the largest date value and appears in the
    // log as 9999-12-31.
    EXPECT_EQ(presenter->shown[0].second, Sondel::DateTimeOffsetMaxValue);
    EXPECT_EQ(service->LoginState(), LoginStates::LoggingIn);
    EXPECT_TRUE(service->IsPlayerBanned());
    EXPECT_FALSE(service->IsReady());
    EXPECT_EQ(service->GetBannedUntil(), Sondel::DateTimeOffsetMaxValue);
    EXPECT_EQ(server.RequestCount("sessions/register"), 1u);
    EXPECT_TRUE(
        capture.Contains("Player Banned! Reason: Violation of the terms of service, Until: 9999-12-31"));
    EXPECT_TRUE(capture.Contains("Banned player popup displayed"));

    // A second login while this one is pending refuses to start.
    auto again = service->StartLogin();
    // The refused call returns a finished task, so its completion says nothing about the login
    // that is still pending.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(capture.Contains("Trying to DoLogin multiple times! Abort!"));

    // Once the ban is lifted, a forced retry logs in and clears it.
    server.SetFault(SondelBackendFault::None);
    Await(service->RetryLogin(true, false));
    EXPECT_TRUE(preload.IsCompleted()); // the pending attempt gave way
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
    EXPECT_FALSE(service->IsPlayerBanned());
    EXPECT_TRUE(service->IsReady());
    EXPECT_TRUE(capture.Contains("Player ban removed."));
    // Emptied so that the message expected below can only come from the GetBannedUntil call.
    // Without a ban that call answers with the smallest date value.
    capture.Clear();
    EXPECT_EQ(service->GetBannedUntil(), Sondel::DateTimeOffsetMinValue);
    EXPECT_TRUE(capture.Contains("Player is not banned!"));
}

TEST_F(SessionServiceTest, ABanThatIsPendingEndsWithDispose) {
    StartServer(SondelBackendFault::Ban);
    auto service = NewService();
    auto preload = service->PreLoadInitAsync();
    // Waits for the ban itself, so that Dispose interrupts the wait for its end and not the
    // request before it.
    ASSERT_TRUE(RunUntil([&] { return service->IsPlayerBanned(); }));
    service->Dispose();
    // The loop does not run after Dispose, so the pending task must be completed inside that call.
    // Otherwise whoever awaits the start-up would hang.
    EXPECT_TRUE(preload.IsCompleted());
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedOut);
}

TEST_F(SessionServiceTest, APlayerThatIsGoneIsReplacedByANewRegistrationOnTheNextAttempt) {
    // Deleted by the backend, or unknown to it (it lost its store): never retried for ever.
    struct Case {
        const char* error;
        // Returns void because ASSERT macros leave the enclosing function with a plain return. A
        // failed ASSERT in here ends only this function, not the test.
        std::function<void(const std::string& account)> lose;
    };
    const Case cases[] = {
        {"ErrorPlayerDeleted", [&](const std::string& account) { ASSERT_TRUE(server.DeletePlayer(account)); }},
        {"ErrorPlayerNotFound",
         [&](const std::string&) {
             // Deleting the store while the server is stopped makes it come up without accounts,
             // so the refresh token kept on the device names a player it does not know.
             server.Stop();
             fs::remove_all(folder.path() / "backend");
             StartServer();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Every row starts with an empty backend and empty preferences, so ids left by the row
        // before cannot count as an account switch.
        server.Stop();
        fs::remove_all(folder.path() / "backend");
        engine::PlayerPrefs::DeleteAll();
        StartServer();
        auto first = NewService();
        const std::string oldAccount = LogIn(first);
        first->Dispose();
        c.lose(oldAccount);
        // Read after the player was lost and compared only as differences, so the checks hold
        // whether or not a restart sets the counters back to zero.
        const auto refreshes = server.RequestCount("sessions/refresh");
        const auto registrations = server.RequestCount("sessions/register");

        auto second = NewService();
        core::LogCapture capture;
        const std::string newAccount = LogIn(second);
        EXPECT_FALSE(newAccount.empty());
        EXPECT_NE(newAccount, oldAccount);
        // One refused refresh is followed by one registration within the same login. A retry of
        // the dead token would raise the first count and also repeat the error line counted below.
        EXPECT_EQ(server.RequestCount("sessions/refresh"), refreshes + 1);
        EXPECT_EQ(server.RequestCount("sessions/register"), registrations + 1);
        EXPECT_EQ(capture.Count(std::string("RestoreSession failed with error: ") + c.error), 1u);
        EXPECT_EQ(Pref(SessionService::LastUserIdKey), newAccount);
        // The replacement player has a new customer id, so this counts as an account switch and
        // the old id is kept.
        EXPECT_FALSE(Pref(SessionService::PreviousCustomerIdKey).empty());

        // The new player's token restores on the next start.
        second->Dispose();
        auto third = NewService();
        EXPECT_EQ(LogIn(third), newAccount);
        // Two refreshes since the player was lost: the refused one of the second service and the
        // successful one of the third.
        EXPECT_EQ(server.RequestCount("sessions/refresh"), refreshes + 2);
        third->Dispose();
    }
}

TEST_F(SessionServiceTest, OfflineStartIsReadyWithoutALoginAndLogsInWhenTheConnectionReturns) {
    StartServer();
    SetNetwork(false);
    auto service = NewService();
    core::LogCapture capture;
    Await(service->PreLoadInitAsync());
    // Ready and logged in are separate things: an offline start lets the app go on although the
    // login state stays LoggedOut.
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedOut);
    EXPECT_FALSE(service->HasInternetReachability());
    EXPECT_NO_THROW(service->Get());
    EXPECT_EQ(server.RequestCount("sessions"), 0u);
    EXPECT_TRUE(capture.Contains(
        "Skipping session initialization - offline mode and service doesn't support offline"));

    SetNetwork(true);
    // The event is raised by hand, and the reload must begin inside this call, since its log line
    // is checked before the loop runs again.
    framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
    EXPECT_TRUE(capture.Contains("Connection restored, reloading session service"));
    ASSERT_TRUE(RunUntil([&] { return service->LoginState() == LoginStates::LoggedIn; }));
    // This flag is waited for separately because it may follow the login state by some frames. The
    // result is ignored, as the next line makes the check.
    RunUntil([] { return framework::BaseService::IsSessionRestored(); }, 10);
    EXPECT_TRUE(framework::BaseService::IsSessionRestored());
    EXPECT_TRUE(service->HasInternetReachability());
    // The service was loaded twice here, but only a successful login counts as a session, so the
    // offline start adds nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SessionService::SessionCountKey), 1);
}

TEST_F(SessionServiceTest, AnUnreachableBackendStartsOfflineAndKeepsRetryingOnTheBackOffSchedule) {
    StartServer(SondelBackendFault::Down);
    auto service = NewService();
    std::vector<double> attempts;
    // Notes the clock time whenever the back-off handler runs the restore action. The message is
    // compared as well as the tag, so that actions with other names are left out. The lambda holds
    // references to locals, so the hook must be removed before they go away.
    auto hook = framework::KorvelLog::OnLog.Add([&](const std::string& tag, const std::string& message) {
        if (tag == framework::ExponentialBackoffHandler::Tag &&
            message == "[SondelSessionRestore] Executing action.")
            attempts.push_back(loop.clock().unscaledTime());
    });
    const double start = loop.clock().unscaledTime();
    auto preload = service->PreLoadInitAsync();
    loop.RunSeconds(2);
    // The first refused attempt ends the start-up wait: the device counts as offline from then on.
    EXPECT_TRUE(preload.IsCompleted());
    EXPECT_TRUE(service->IsReady());
    EXPECT_FALSE(framework::NetworkMonitor::IsConnected());
    loop.RunSeconds(173);
    hook.Reset();
    EXPECT_EQ(service->LoginState(), LoginStates::LoggingIn);
    // The gaps between attempts are 3, 5, 10, 30, 60 and 60 seconds, so the wait grows up to a
    // minute and then stays there. The test runs for 2 + 173 = 175 seconds, which includes the
    // attempt at 169 but not the next one, due at about 229.
    const double expected[] = {1, 4, 9, 19, 49, 109, 169};
    // Must stop the test on a mismatch, because the loop below uses the number of attempts as an
    // index into the expected times.
    ASSERT_EQ(attempts.size(), std::size(expected));
    // The first wait starts after the one frame of the base phase; each later one after a failed request.
    for (std::size_t i = 0; i < attempts.size(); ++i)
        EXPECT_NEAR(attempts[i] - start, expected[i], 0.25) << "attempt " << i + 1;
}

TEST_F(SessionServiceTest, ABackendThatComesBackEndsTheOfflineStartWithALogin) {
    StartServer(SondelBackendFault::Down);
    auto service = NewService();
    auto preload = service->PreLoadInitAsync();
    loop.RunSeconds(2);
    ASSERT_TRUE(preload.IsCompleted());
    ASSERT_FALSE(framework::NetworkMonitor::IsConnected());
    // The fault ends at about 2 seconds, between the attempts at 1 and 4 seconds. Running on to 7
    // seconds leaves room for the second attempt but not for the third, due at 9, so that one
    // attempt has to succeed.
    server.SetFault(SondelBackendFault::None);
    loop.RunSeconds(5); // the next attempt is 3 s after the first
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
    // Nothing in the test reports the connection as restored, so the successful login itself must
    // bring the monitor back.
    EXPECT_TRUE(framework::NetworkMonitor::IsConnected());
}

TEST_F(SessionServiceTest, RetryLoginFollowsTheLoginState) {
    StartServer();
    auto service = NewService();
    core::LogCapture capture;
    LogIn(service);
    // Without force, a player who is logged in gets a finished task at once, with no request and
    // no log line.
    EXPECT_TRUE(service->RetryLogin(false, false).IsCompleted());
    EXPECT_EQ(server.RequestCount("sessions"), 1u);
    EXPECT_FALSE(capture.Contains("RetryLogin"));

    Await(service->RetryLogin(true, false)); // forced: logs out and logs in again
    EXPECT_TRUE(capture.Contains("[Korvel/SondelSessionService]: RetryLogin"));
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
    // The forced login counts as a new session although the service object is the same.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SessionService::SessionCountKey), 2);

    service->DeleteCurrentUser();
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedOut);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SessionService::LastUserIdKey));
}

namespace {

// A session whose registration succeeds at once with whatever account id the test gives.
class ScriptedAdapter final : public framework::SessionAdapter {
public:
    ScriptedAdapter(std::shared_ptr<Sondel::Session> session, std::string accountId)
        : SessionAdapter(std::move(session)), accountId_(std::move(accountId)) {}
    void RegisterPlayer(Sondel::Session::NewSessionSuccessCallback onSuccess,
                        Sondel::Session::FailureCallback) override {
        // Calls back before returning, so the service must cope with a success that arrives while
        // it is still inside the call.
        ++registrations;
        onSuccess();
    }
    void Restore(Sondel::Session::NewSessionSuccessCallback,
                 Sondel::Session::FailureCallback onFailure) override {
        // Fails at once with the chosen code, without contacting a server. The counters here and
        // in RegisterPlayer show which way the service took.
        ++restores;
        onFailure(restoreFailure);
    }
    Sondel::Session::ErrorCode restoreFailure = Sondel::Session::ErrorCode::ErrorOtherReason;
    int registrations = 0;
    int restores = 0;
    std::optional<std::string> GetAccountId() const override { return accountId_; }
    // A login through this adapter has no player and therefore no customer id, and the service
    // still has to reach LoggedIn.
    std::shared_ptr<framework::IPlayerAdapter> GetCurrentPlayer() const override { return nullptr; }

private:
    std::string accountId_;
};

// Hands the service scripted adapters in place of real ones. CreateSession still supplies a real
// session for the base class, but registering and restoring do not use it.
class ScriptedFactory final : public framework::SessionAdapterFactory {
public:
    explicit ScriptedFactory(std::string accountId) : accountId_(std::move(accountId)) {}
    std::shared_ptr<framework::ISessionAdapter>
    Create(const framework::KorvelFrameworkSettings& settings) override {
        last = std::make_shared<ScriptedAdapter>(CreateSession(settings), accountId_);
        // Copied when the adapter is created, so a test must set the code on the factory before
        // the service asks for its session.
        last->restoreFailure = restoreFailure;
        return last;
    }
    Sondel::Session::ErrorCode restoreFailure = Sondel::Session::ErrorCode::ErrorOtherReason;
    // Holds only the newest adapter. Its counters start at zero, so they do not include calls made
    // on an earlier one.
    std::shared_ptr<ScriptedAdapter> last;

private:
    std::string accountId_;
};

} // namespace

TEST_F(SessionServiceTest, AnAccountIdThatIsNoPlainNameNeverBecomesAFolder) {
    factory = std::make_shared<ScriptedFactory>("../../etc");
    auto service = NewService();
    const std::string guest = service->CurrentUserId();
    MakeUserFolder(guest);
    // The path is worked out as text, without touching the disk: with users at /data/app/users,
    // the two parent steps remove "users" and "app" and leave /data/etc.
    const fs::path outside = (Users() / "../../etc").lexically_normal();
    // If the folder existed beforehand, its presence after the login would prove nothing.
    ASSERT_FALSE(fs::exists(outside));

    core::LogCapture capture;
    Await(service->PreLoadInitAsync());
    // An unusable account id does not fail the login. Only the folder move and the change of user
    // id are skipped, so the guest keeps both the id and the saved data.
    EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(Users() / guest / "save.json"));
    EXPECT_EQ(Pref(SessionService::LastUserIdKey), guest);
    EXPECT_EQ(service->UserDataPath(), Users() / guest);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Account id is not a valid folder name"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SessionService::SessionCountKey), 1);
}

TEST_F(SessionServiceTest, AStoredUserIdThatIsNoPlainNameIsReplacedByAGuestId) {
    engine::PlayerPrefs::SetString(SessionService::LastUserIdKey, "../outside");
    auto service = NewService();
    const std::string id = service->CurrentUserId();
    EXPECT_EQ(id.rfind("Local-", 0), 0u);
    EXPECT_EQ(Pref(SessionService::LastUserIdKey), id);
    // The folder must lie exactly one level below the users folder, which a path built from the
    // stored "../outside" would not.
    EXPECT_EQ(service->UserDataPath().parent_path(), Users());
}

TEST_F(SessionServiceTest, TheInstallerBindsOneServiceUnderAllItsInterfaces) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::KorvelFrameworkSettings>().FromInstance(settings);
    container->Bind<framework::IDebugAdapter>().FromInstance(
        std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
    framework::SessionInstaller::Install(*container);
    auto service = container->Resolve<SessionService>();
    // An object with several base classes can have a different address for each of them, so the
    // service pointer is converted to the interface before the comparison. Equal pointers then
    // mean one shared object and not one per interface.
    EXPECT_EQ(container->Resolve<framework::ISessionProvider>().get(),
              static_cast<framework::ISessionProvider*>(service.get()));
    EXPECT_EQ(container->Resolve<framework::ISessionInitializer>().get(),
              static_cast<framework::ISessionInitializer*>(service.get()));
    EXPECT_EQ(container->Resolve<framework::IKorvelFrameworkDisposable>().get(),
              static_cast<framework::IKorvelFrameworkDisposable*>(service.get()));
    EXPECT_TRUE(container->Resolve<framework::SessionAdapterFactory>());
    container->Dispose();
}

TEST_F(SessionServiceTest, RestoreAnswersThatEndTheAttemptWithoutARetry) {
    // A stored refresh token makes the service restore first.
    StartServer();
    ASSERT_TRUE(Await(NewSession()->RegisterPlayerAsync()).IsSuccessful());
    // The token only steers the service towards Restore, since the scripted adapter does not look
    // at it. Without a token the service would register directly and the restore counts below
    // would be zero.
    ASSERT_TRUE(Sondel::Session::HasRestorableSession());

    struct Case {
        Sondel::Session::ErrorCode code;
        int registrations;
        const char* line;
    };
    // Neither code leads to a retry. The first falls back to a registration in the same attempt,
    // while the second is taken as a session that already works, so nothing is registered.
    const Case cases[] = {
        {Sondel::Session::ErrorCode::ErrorOtherReason, 1, "Player registered."},
        {Sondel::Session::ErrorCode::ErrorSessionAlreadyInitialized, 0,
         "Session was already initialized by Sondel, considering it LoggedIn and Ready."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sondel::ToString(c.code));
        auto scripted = std::make_shared<ScriptedFactory>("player_1");
        scripted->restoreFailure = c.code;
        factory = scripted;
        auto service = NewService();
        core::LogCapture capture;
        Await(service->PreLoadInitAsync());
        EXPECT_EQ(service->LoginState(), LoginStates::LoggedIn);
        EXPECT_TRUE(service->IsReady());
        EXPECT_EQ(scripted->last->restores, 1);
        EXPECT_EQ(scripted->last->registrations, c.registrations);
        // One run of the back-off action covers the failed restore and, in the first row, the
        // registration that follows it.
        EXPECT_EQ(capture.Count("[SondelSessionRestore] Executing action."), 1u);
        EXPECT_TRUE(capture.Contains(std::string("Failed to initialize Session, restore failed: ") +
                                     Sondel::ToString(c.code)));
        EXPECT_TRUE(capture.Contains(c.line));
        service->Dispose();
    }
}
