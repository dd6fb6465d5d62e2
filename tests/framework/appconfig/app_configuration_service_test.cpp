/*
 * Runs the configuration service against a test backend and checks which source wins: the server's
 * answer, the text cached in PlayerPrefs, the shipped defaults or an empty dictionary. A load goes
 * through PreLoadInitAsync and, unless disposed, ends with a status, a dictionary and one
 * OnConfigSet announcement, even when the fetch fails. To fetch at all, a test has to start the
 * server and then log in. A usable answer replaces the cache, and a failed one leaves it as it
 * was. The remaining tests cover lookups, rule listeners, disposal, reconnection and container
 * bindings.
 */
#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/appconfig/AppConfigurationInstaller.h"
#include "framework/appconfig/AppConfigurationService.h"
#include "framework/logging/DebugAdapter.h"
#include "support/FakeSessionProvider.h"
#include "support/SondelBackendFixture.h"

using framework::AppConfigStatus;
using framework::AppConfigurationService;
using services::SondelBackendFault;
using services::SondelBackendPart;

namespace {

// The defaults differ from the values in kGood, so a test can tell a field that was read from one
// left alone.
struct Record {
    bool isAdsEnabled = true;
    std::int32_t count = 1;
    std::string name = "default";
};
// A key absent from the JSON leaves its field unchanged; the lookup test relies on this for name.
void ReadJson(const core::JsonReader& reader, Record& r) {
    reader.Read("isAdsEnabled", r.isAdsEnabled);
    reader.Read("count", r.count);
    reader.Read("name", r.name);
}

// Four top-level entries, one for each kind of lookup: an object, an integer, a fraction and a
// string that itself holds JSON. Tests compare this text and its entry count, so a change here
// reaches them too.
const char* kGood = R"({"KorvelFrameworkConfigData":{"isAdsEnabled":false,"count":7},"five":5,"half":0.5,)"
                    R"("nested":"{\"name\":\"inner\"}"})";

struct AppConfigurationServiceTest : testsupport::SondelBackendFixture {
    // The log level and the pump wait are static and would carry over into other tests. Both are
    // read here, before the constructor body creates a DebugAdapter, and the destructor puts them
    // back.
    framework::KorvelLogLevel savedLevel = framework::KorvelLog::GetLogLevel();
    double savedWait = engine::WebClient::ManualPumpWaitSeconds();
    std::shared_ptr<testsupport::FakeSessionProvider> sessions =
        std::make_shared<testsupport::FakeSessionProvider>();
    std::shared_ptr<AppConfigurationService> service;
    // Counts OnConfigSet announcements of the service made in the constructor. A service that a
    // test creates itself is not counted.
    int configSets = 0;

    AppConfigurationServiceTest() {
        // Every test starts with kGood on the backend, though it is served only once the test
        // calls StartServer.
        WriteConfig(kGood);
        service = std::make_shared<AppConfigurationService>(
            sessions, std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
        service->OnConfigSet().Add([this] { ++configSets; }).Forget();
    }
    ~AppConfigurationServiceTest() override {
        service->Dispose();
        framework::KorvelLog::SetLogLevel(savedLevel);
        engine::WebClient::SetManualPumpWaitSeconds(savedWait);
    }

    void LogIn() {
        auto session = NewSession();
        // Needs a running server. A failed ASSERT leaves only this helper, not the calling test,
        // which then goes on without a session.
        ASSERT_TRUE(Await(session->RegisterPlayerAsync()).IsSuccessful());
        sessions->Use(session);
        sessions->ready = true;
        sessions->state = framework::LoginStates::LoggedIn;
    }
    // Runs a whole load to its end, fallback included. Tests that look at a load in progress call
    // PreLoadInitAsync themselves.
    void Init() { Await(service->PreLoadInitAsync()); }
    // The raw cached text, empty when nothing has been stored.
    std::string Cache() const { return engine::PlayerPrefs::GetString(AppConfigurationService::SaveKey); }
};

} // namespace

TEST_F(AppConfigurationServiceTest, AFetchedConfigurationIsStoredAsSentAndAnnouncedOnce) {
    StartServer();
    LogIn();
    core::LogCapture capture;
    Init();
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Fetched);
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(configSets, 1);
    // Compared as text: the cache holds the answer as it was sent, not a rewritten form of the
    // parsed dictionary.
    EXPECT_EQ(Cache(), kGood);
    EXPECT_EQ(service->Configs()->size(), 4u);
    EXPECT_TRUE(
        capture.Contains(std::string("[Korvel/AppConfigurationService]: Got Result From Server ") + kGood));
    EXPECT_TRUE(capture.Contains("[Korvel/AppConfigurationService]: Fetch Duration: "));
    // ConfigHash is still 0 after a successful fetch; the value that changes with a load is
    // GetConfigsHashcode, tested further down.
    EXPECT_EQ(service->ConfigHash(), 0);
}

TEST_F(AppConfigurationServiceTest, OfflineTheCacheDecidesOrNothingDoes) {
    // First start without network and without a cache: an empty dictionary.
    SetNetwork(false);
    core::LogCapture capture;
    Init();
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::None);
    // Status None does not mean unready: the service is usable and has announced itself, just with
    // nothing in the dictionary.
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(configSets, 1);
    ASSERT_TRUE(service->Configs());
    EXPECT_TRUE(service->Configs()->empty());
    EXPECT_TRUE(capture.Contains("Session service is not ready, falling back to local cache"));
    EXPECT_TRUE(capture.Contains("No local cache data found, initializing empty dictionary"));

    // After an earlier good run: the cached configuration.
    engine::PlayerPrefs::SetString(AppConfigurationService::SaveKey, kGood);
    // The same service loads again and now finds the cache, so the announcement count goes on to
    // 2.
    Init();
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Cached);
    EXPECT_EQ(*service->Configs(), *core::ParseJson(kGood).value);
    EXPECT_EQ(configSets, 2);
    EXPECT_TRUE(capture.Contains("Local Cache Data loaded with 4 entries"));
}

TEST_F(AppConfigurationServiceTest, WithoutAUsableCacheTheShippedDefaultsDecide) {
    auto defaults = framework::AppConfigurationDefaults::Load(
        std::filesystem::path(PELLUM_CONTENT_DIR) / "remote-config.json");
    ASSERT_TRUE(defaults);
    ASSERT_TRUE(defaults->configuration.contains("StandardSetupConfigData"));
    service->Dispose();
    // The defaults are passed at construction, so the fixture's service is disposed and replaced.
    service = std::make_shared<AppConfigurationService>(
        sessions, std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL), defaults);
    SetNetwork(false);
    // No cache, a cache that is not JSON, a cache that is not an object: the game's own configuration.
    for (const char* cache : {"", "{\"half", "[1,2]"}) {
        engine::PlayerPrefs::SetString(AppConfigurationService::SaveKey, cache);
        // A fresh capture for each round, so that a warning from an earlier round cannot satisfy
        // the check.
        core::LogCapture capture;
        Init();
        // The shipped configuration has no status of its own and reports None, the same as an
        // empty dictionary.
        EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::None) << cache;
        EXPECT_EQ(*service->Configs(), defaults->configuration) << cache;
        // The count of 2 comes from the shipped remote-config.json; adding or removing an entry
        // there changes this text.
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, ", using the shipped configuration (2 entries)"))
            << cache;
    }
    EXPECT_TRUE(framework::AppConfigurationDefaults::Load(PELLUM_TEST_DATA_DIR "/no-such-file.json") == nullptr);
}

TEST_F(AppConfigurationServiceTest, AnAnswerThatIsNotJsonKeepsTheLastGoodCache) {
    StartServer();
    LogIn();
    // A first good load fills the cache that the two bad answers below must not overwrite.
    Init();
    ASSERT_EQ(Cache(), kGood);

    WriteConfig(R"({"KorvelFrameworkConfigData":{"isAdsEnabled":)"); // cut off, signed all the same
    core::LogCapture capture;
    Init();
    EXPECT_EQ(Cache(), kGood);
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Cached);
    EXPECT_EQ(*service->Configs(), *core::ParseJson(kGood).value);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "AppConfiguration Fetch Exception: the configuration is "
                                 "not JSON"));
    // The failed fetch is announced too, since the fallback also sets a configuration.
    EXPECT_EQ(configSets, 2);

    WriteConfig("[1,2]"); // JSON, but not an object of configurations
    Init();
    EXPECT_EQ(Cache(), kGood);
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Cached);
}

TEST_F(AppConfigurationServiceTest, ASilentServerGivesWayToTheCacheAfterEightSecondsOfGameTime) {
    StartServer();
    LogIn();
    // From here on nothing answers: the frames need not wait for the server at all.
    engine::WebClient::SetManualPumpWaitSeconds(0);
    // The cached text differs from what the server would send, so the value read at the end shows
    // where it came from.
    engine::PlayerPrefs::SetString(AppConfigurationService::SaveKey, R"({"old":true})");
    // Only the configuration part is slowed, after the login has gone through.
    server.SetFault(SondelBackendFault::Slow, SondelBackendPart::Configuration);
    core::LogCapture capture;
    // Not awaited, so that the test can look at the service while the fetch is still open.
    auto init = service->PreLoadInitAsync();
    const double start = loop.clock().unscaledTime();
    // Stops just short of the 8-second limit: the load must still be pending here, which shows
    // that it does not give up early.
    loop.RunSeconds(7.9);
    EXPECT_FALSE(init.IsCompleted());
    EXPECT_FALSE(service->IsReady());
    Await(init, 30);
    EXPECT_GE(loop.clock().unscaledTime() - start, 8.0);
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Cached);
    EXPECT_TRUE((*service->Configs())["old"].get<bool>());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "AppConfiguration fetch timed out, falling back to local cache"));
    EXPECT_EQ(configSets, 1);
}

TEST_F(AppConfigurationServiceTest, AnSdkErrorFallsBackWithItsMessage) {
    StartServer();
    LogIn();
    // The answer arrives, but its signature check fails, so this reaches the error path rather
    // than the time-out.
    server.SetFault(SondelBackendFault::BadSignature, SondelBackendPart::Configuration);
    core::LogCapture capture;
    Init();
    EXPECT_TRUE(capture.Contains(
        core::LogSeverity::Warning,
        "AppConfiguration Fetch Exception: Signature didn't match. Falling back to local cache"));
    // This test has no cache to fall back on, so the status is None. The rejected answer must not
    // be stored either.
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::None);
    EXPECT_TRUE(Cache().empty());
}

TEST_F(AppConfigurationServiceTest, NoTokenNoFetch) {
    StartServer();
    sessions->Use(NewSession()); // never logged in
    // Marking the session ready gets the service past its first check, so that the missing token
    // is what stops it. No request may reach the server.
    sessions->ready = true;
    core::LogCapture capture;
    Init();
    EXPECT_TRUE(capture.Contains("Sondel access token is null or empty, falling back to local cache"));
    EXPECT_EQ(server.RequestCount("/configuration/"), 0u);
    EXPECT_EQ(configSets, 1);
}

TEST_F(AppConfigurationServiceTest, LookupsKeepTheJsonTypesAndWarnOnMisses) {
    StartServer();
    LogIn();
    EXPECT_EQ(service->GetConfigsHashcode(), 0);
    Init();
    const auto firstHash = service->GetConfigsHashcode();
    EXPECT_NE(firstHash, 0);

    core::LogCapture capture;
    // Starts at 1 so that the reset shows: a failed cast sets the output to 0. The number is kept
    // as a 64-bit integer, which is why the lookup for a plain int fails and the one below
    // succeeds.
    int asInt = 1;
    EXPECT_FALSE(service->TryGetValue("five", asInt));
    EXPECT_EQ(asInt, 0);
    EXPECT_TRUE(capture.Contains("Error casting value for key 'five'"));
    std::int64_t asLong = 0;
    EXPECT_TRUE(service->TryGetValue("five", asLong));
    EXPECT_EQ(asLong, 5);
    double asDouble = 0;
    EXPECT_TRUE(service->TryGetValue("half", asDouble));
    // An integer is not widened to a double, although its value would fit; 0.5 above is stored as
    // a fraction and matches.
    EXPECT_FALSE(service->TryGetValue("five", asDouble));
    // Drops the cast warnings, so the empty log below shows that a missing key is not reported by
    // TryGetValue. GetConfig does report it.
    capture.Clear();
    EXPECT_FALSE(service->TryGetValue("absent", asLong));
    EXPECT_TRUE(capture.Lines().empty());

    auto record = service->GetConfig<Record>("KorvelFrameworkConfigData");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isAdsEnabled);
    EXPECT_EQ(record->count, 7);
    EXPECT_EQ(record->name, "default");
    auto inner = service->GetConfig<Record>("nested"); // a JSON text holding an object's JSON
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->name, "inner");
    Record existing;
    existing.name = "kept";
    // This overload fills an existing object: count is taken from the JSON, while name, which the
    // JSON lacks, keeps its value.
    service->GetConfig("KorvelFrameworkConfigData", existing);
    EXPECT_EQ(existing.count, 7);
    EXPECT_EQ(existing.name, "kept");
    EXPECT_FALSE(service->GetConfig<Record>("missing"));
    EXPECT_TRUE(capture.Contains("Config 'missing' not found in dictionary"));
    // The key exists but holds a number, so no Record can be made from it.
    EXPECT_FALSE(service->GetConfig<Record>("five"));

    Init();
    // The server still sends the same text, so the hash tells one load from another rather than
    // one content from another.
    EXPECT_NE(service->GetConfigsHashcode(), firstHash);
}

TEST_F(AppConfigurationServiceTest, RuleListenersOnlyHearOfFetchedRules) {
    SetNetwork(false);
    engine::PlayerPrefs::SetString(AppConfigurationService::SaveKey, kGood);
    Init();
    int early = 0;
    auto handle = service->SubscribeOnRulesFetched([&](const std::vector<std::string>&) { ++early; });
    EXPECT_EQ(early, 0); // Cached: nothing to tell
    // Ends the subscription before the network returns, so the fetch below cannot reach this
    // listener.
    handle.Reset();

    SetNetwork(true);
    StartServer();
    LogIn();
    Init();
    int late = 0;
    // With a fetched configuration the listener is called during the subscription itself, with no
    // frame in between. Its exception must not leave SubscribeOnRulesFetched, or the test would
    // end here.
    auto lateHandle = service->SubscribeOnRulesFetched([&](const std::vector<std::string>& rules) {
        ++late;
        EXPECT_TRUE(rules.empty());
        throw std::runtime_error("swallowed");
    });
    EXPECT_EQ(late, 1);
}

TEST_F(AppConfigurationServiceTest, DisposingDuringAFetchEndsItQuietly) {
    StartServer();
    LogIn();
    engine::WebClient::SetManualPumpWaitSeconds(0);
    server.SetFault(SondelBackendFault::Slow, SondelBackendPart::Configuration);
    auto init = service->PreLoadInitAsync();
    // Gives the fetch a few frames to get under way, so that Dispose meets it in progress.
    loop.RunFrames(10);
    service->Dispose();
    // A second call must do no harm; the fixture's destructor adds a third.
    service->Dispose();
    loop.RunFrames(2);
    // The pending task still has to complete, or a caller awaiting it would hang, but the service
    // stays unready and announces nothing.
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_FALSE(service->IsReady());
    EXPECT_EQ(configSets, 0);
}

TEST_F(AppConfigurationServiceTest, AReturningConnectionFetchesAgainAndAnnouncesItAgain) {
    SetNetwork(false);
    engine::PlayerPrefs::SetString(AppConfigurationService::SaveKey, R"({"old":true})");
    Init();
    // Confirms the starting point: without the cached state first, the later Fetched status would
    // not show a reload.
    ASSERT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Cached);
    SetNetwork(true);
    StartServer();
    LogIn();
    core::LogCapture capture;
    Await(service->OnConnectionRestored());
    // The test waits for the second announcement as well, so it does not rely on the reload being
    // finished when OnConnectionRestored completes.
    RunUntil([&] { return configSets == 2; });
    EXPECT_TRUE(capture.Contains("Connection restored, reloading app configuration"));
    EXPECT_EQ(service->CurrentAppConfigStatus(), AppConfigStatus::Fetched);
    EXPECT_EQ(Cache(), kGood);
}

TEST_F(AppConfigurationServiceTest, TheInstallerBindsOneServiceUnderEveryRole) {
    auto owner = core::DiContainer::Create();
    core::DiContainer& container = *owner;
    // The service's two dependencies are bound before anything is resolved.
    container.Bind<framework::ISessionProvider>().FromInstance(sessions);
    container.Bind<framework::IDebugAdapter>().FromInstance(
        std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
    framework::AppConfigurationInstaller::Install(container);
    auto self = container.Resolve<AppConfigurationService>();
    // The interface pointers are compared after a cast from the service, because a base class part
    // may lie at another address than the whole object. Equal pointers mean that both roles share
    // one instance.
    EXPECT_EQ(container.Resolve<framework::IAppConfigurationProvider>().get(),
              static_cast<framework::IAppConfigurationProvider*>(self.get()));
    EXPECT_EQ(container.Resolve<framework::IAppConfigurationInitializer>().get(),
              static_cast<framework::IAppConfigurationInitializer*>(self.get()));
}
