/*
 * Drives the analytics service from start-up to consent withdrawal and checks what lands in the
 * local sinks. Each test builds the service over shared settings, a billing service and a fake
 * session, awaits its two loading phases, calls it or raises a billing or framework event, then
 * reads the sink records back. Level timers move only when the service is ticked, so play time is
 * simulated frame by frame. Settings and reachability have to be arranged before the start,
 * because the start itself reads them and sends events.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSinkFixture.h"
#include "analytics/DayIndexTracker.h"
#include "billing/BillingExceptionHandler.h"
#include "billing/BillingService.h"
#include "core/log/Log.h"
#include "engine/app/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/settings/KorvelFrameworkSettings.h"

using framework::KorvelFrameworkData;
using framework::analytics::AnalyticsService;
using framework::analytics::GameEvent;
using framework::billing::KorvelPurchaseStatus;
using framework::billing::PurchaseData;

namespace {

struct AnalyticsServiceTest : testsupport::AnalyticsSinkFixture {
    // The service and its day tracker both receive this same object, so a test can fill the reach
    // lists up to the moment it starts the service.
    std::shared_ptr<framework::KorvelFrameworkSettings> settings = std::make_shared<framework::KorvelFrameworkSettings>();
    std::shared_ptr<framework::billing::BillingService> billing =
        std::make_shared<framework::billing::BillingService>(
            session, std::make_shared<framework::billing::BillingExceptionHandler>(), nullptr, nullptr, Adapter());
    std::shared_ptr<AnalyticsService> service;

    static std::shared_ptr<framework::IDebugAdapter> Adapter() {
        return std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL);
    }
    // Builds and wires the service without loading it, for tests that look at the state between
    // the two phases. The billing object handed over is the fixture's own, so a purchase raised on
    // it reaches the service. Ownership stays with the fixture; a second call would replace the
    // first service.
    AnalyticsService& Make() {
        service = std::make_shared<AnalyticsService>(Adapter(), settings, std::make_shared<framework::KorvelFrameworkConfigs>(),
                                                     std::make_shared<framework::analytics::DayIndexTracker>(settings));
        service->Construct(core::Optional<framework::billing::IBillingProvider>(billing),
                           core::Optional<framework::ISessionProvider>(session));
        return *service;
    }
    // Awaits pre-load before load; each Await runs its task to the end, so everything the start
    // sends is already in the sinks on return.
    void Start() {
        Make();
        Await(service->PreLoadInitAsync());
        Await(service->LoadInitAsync());
    }
    // Builds a level event whose second progression joins index and id: 3 and "abc" give "3_abc".
    // The duration is left unset, so a level end takes its time from the running timer unless the
    // test sets one.
    static std::shared_ptr<GameEvent> Level(int index, const std::string& id, const std::string& type) {
        auto ev = std::make_shared<GameEvent>(index, id);
        ev->Progression01 = "levelprogress";
        ev->Progression02 = std::to_string(index) + "_" + id;
        ev->ProgressionType = type;
        return ev;
    }
    // An event's parameters without the profile fields the sink attaches.
    static core::Json OwnParameters(const core::Json& parameters) {
        core::Json own = core::Json::object();
        // Searching backwards from position 0 can only match at the start of the key, so "up.idfv"
        // is dropped while a key with "up." further in is kept.
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            if (it.key().rfind("up.", 0) != 0) own[it.key()] = it.value();
        return own;
    }
    void Play(double seconds) {
        // Sixty frames make a second, and adding 0.5 rounds to the nearest frame instead of
        // cutting off: Play(2) is 120 frames. The service is ticked by hand after each one.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            loop.RunFrames(1);
            service->Tick();
        }
    }
};

} // namespace

TEST_F(AnalyticsServiceTest, AFirstStartInitialisesTheSinksAndSetsThePlayersProperties) {
    core::LogCapture capture;
    Start();
    EXPECT_TRUE(service->IsReady());
    EXPECT_TRUE(capture.Contains("Analytics initialization completed"));
    EXPECT_TRUE(framework::analytics::SondelAnalyticsWrapper::IsInitialized());
    EXPECT_TRUE(framework::analytics::FacebookWrapper::IsInitialized());
    EXPECT_TRUE(framework::analytics::GameAnalyticsWrapper::IsInitialized());
    EXPECT_NE(service->FirstOpenTime(), "0");
    const std::string idfv = engine::SystemInfo::deviceUniqueIdentifier();
    const auto& p = service->UserProperties();
    EXPECT_EQ(p.at("is_new_user"), "1");
    EXPECT_EQ(p.at("dev_mode"), "false");
    // Property values are held as JSON text, so the quotes belong to the value of a string.
    // Booleans such as dev_mode have none.
    EXPECT_EQ(p.at("custom_first_open_time"), "\"" + service->FirstOpenTime() + "\"");
    // A missing advertising id is the quoted word null, a JSON string, not a bare JSON null.
    EXPECT_EQ(p.at("idfa"), "\"null\"");
    EXPECT_EQ(p.at("idfv"), "\"" + idfv + "\"");
    EXPECT_EQ(p.at("internet_status"), "\"ReachableViaLocalAreaNetwork\"");
    // The device identifier reaches the sinks, never an info line.
    EXPECT_EQ(framework::analytics::SondelAnalyticsWrapper::UserProperties()["idfv"], "\"" + idfv + "\"");
    for (const auto& line : capture.Lines()) {
        // Lines without the identifier are passed over: the loop limits the severity of those that
        // show it and does not demand that one exists.
        if (line.text.find(idfv) != std::string::npos) {
            EXPECT_EQ(line.severity, core::LogSeverity::Debug) << line.text;
        }
    }
}

TEST_F(AnalyticsServiceTest, AnOfflineStartAndReconnectionsKeepOneSubscriptionEach) {
    // The fixture's constructor reports a local network, so this has to come before pre-load,
    // which decides on offline mode and records internet_status.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Make();
    Await(service->PreLoadInitAsync());
    EXPECT_TRUE(service->IsOfflineMode());
    // Being offline does not hold back readiness: the service is ready after pre-load alone.
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(service->UserProperties().at("internet_status"), "\"NotReachable\"");
    Await(service->LoadInitAsync());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Three losses and returns of the connection. If each return subscribed again, the single
    // event and the single purchase below would be recorded several times.
    for (int i = 0; i < 3; ++i) {
        framework::NetworkMonitor::OnConnectionChanged.Invoke(false);
        framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
        // Gives work begun by the reconnection some frames to run before the next loss.
        loop.RunFrames(3);
    }
    KorvelFrameworkData::OnTrackEvent.Invoke("sub_CancelPurchase");
    EXPECT_EQ(SondelEvents("sub_CancelPurchase").size(), 1u);

    PurchaseData bought;
    bought.price = 4.99;
    bought.currencyCode = "EUR";
    bought.name = "gems_small";
    // The second half of the subscription check: one purchase must leave exactly one business
    // record.
    billing->OnPurchaseComplete().Invoke(bought, false);
    const auto business = Sink("gameanalytics", "business");
    ASSERT_EQ(business.size(), 1u);
    // 4.99 x 100 x 0.85 = 424.15, sent as 424.
    EXPECT_EQ(business[0]["amount"], 424);
    EXPECT_EQ(business[0]["itemId"], "gems_small");
}

TEST_F(AnalyticsServiceTest, OnlySucceededPurchasesAreReportedAndAnUnnamedOneAsNull) {
    Start();
    PurchaseData restored;
    // The status alone sets this purchase apart: the flag passed with it is the same as for the
    // reported one below.
    restored.status = KorvelPurchaseStatus::Restored;
    billing->OnPurchaseComplete().Invoke(restored, true);
    EXPECT_TRUE(Sink("gameanalytics", "business").empty());
    // Neither status nor name is set. The default status counts as succeeded, so the purchase is
    // reported, with the text "null" as its item.
    PurchaseData unnamed;
    unnamed.price = 0.99;
    billing->OnPurchaseComplete().Invoke(unnamed, true);
    const auto business = Sink("gameanalytics", "business");
    ASSERT_EQ(business.size(), 1u);
    EXPECT_EQ(business[0]["itemId"], "null");
    // 0.99 x 100 x 0.85 = 84.15, sent as 84.
    EXPECT_EQ(business[0]["amount"], 84);
}

TEST_F(AnalyticsServiceTest, LevelTimersCloseTheNewestMatchAndStopWhilePaused) {
    Start();
    service->OnGameStarted(Level(3, "abc", "First"));
    Play(1);
    // Starting the same level again opens a second timer beside the first instead of replacing it.
    // The older one will have seen 1 + 2 + 1 = 4 s of play, the newer 2 + 1 = 3 s.
    service->OnGameStarted(Level(3, "abc", "Retry"));
    Play(2);
    service->OnApplicationPaused(true);
    // Frames and ticks go on during the pause, so only the paused state keeps these 5 s out;
    // otherwise the older timer would read 9 s.
    Play(5);
    service->OnApplicationPaused(false);
    Play(1);
    ASSERT_EQ(service->OpenLevelTimers().size(), 2u);
    service->OnGamePlayed(Level(3, "abc", "Success"));
    // The newer timer (3 s of unpaused play) closed; the older one runs on.
    ASSERT_EQ(service->OpenLevelTimers().size(), 1u);
    // The duration is a sum of float frame times, hence the tolerance of 0.05 s.
    EXPECT_NEAR(service->OpenLevelTimers()[0].Duration(), 4.0f, 0.05f);
    const auto end = SondelEvents("custom_level_end").back();
    // The value is a JSON list written as text, its keys prefixed with the lower-cased progression
    // type: "Success" gives success_duration.
    EXPECT_EQ(end["progression_value"], R"([{"key":"success_duration","value":3.0},{"key":"success_attempt","value":1.0}])");
    EXPECT_EQ(end["progression02"], "3_abc");

    auto timed = Level(3, "abc", "Fail");
    // A duration on the event wins over the measured one: 12.5 is sent, not the 4 s of the
    // remaining timer, and that timer is closed all the same.
    timed->duration = 12.5f;
    service->OnGamePlayed(timed);
    EXPECT_TRUE(service->OpenLevelTimers().empty());
    EXPECT_EQ(SondelEvents("custom_level_end").back()["progression_value"],
              R"([{"key":"fail_duration","value":12.5},{"key":"fail_attempt","value":1.0}])");

    core::LogCapture capture;
    // Bad events are logged as errors and do not throw. An event with an empty id is refused like
    // a null one.
    service->OnGameStarted(nullptr);
    service->OnGamePlayed(std::make_shared<GameEvent>(1, ""));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "gameEvent can not be null!"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "gameEvent can not be null or empty!"));
}

TEST_F(AnalyticsServiceTest, ParametersAreSanitisedBeforeTheyLeave) {
    Start();
    core::Json map = core::Json::object();
    // 2^63 is one more than a signed 64-bit integer can hold, so it travels as decimal text.
    map["big"] = std::uint64_t{1} << 63;
    // JSON has no way to write NaN; it is replaced by 0.0 and the key is kept.
    map["nan"] = std::numeric_limits<double>::quiet_NaN();
    map["none"] = nullptr;
    // Objects and arrays are flattened to compact JSON text, so the sink sees only plain values.
    map["nested"] = core::Json{{"a", 1}};
    map["list"] = core::Json::array({1, 2});
    // A blank key drops its entry without costing the event its other parameters.
    map[" "] = 5;
    map["ok"] = true;
    service->TrackEvent("sanitised", map);
    const auto sent = SondelEvents("sanitised").at(0);
    EXPECT_EQ(sent["big"], "9223372036854775808");
    EXPECT_EQ(sent["nan"], 0.0);
    EXPECT_EQ(sent["none"], "null");
    EXPECT_EQ(sent["nested"], R"({"a":1})");
    EXPECT_EQ(sent["list"], "[1,2]");
    EXPECT_FALSE(sent.contains(" "));
    EXPECT_EQ(sent["ok"], true);

    core::LogCapture capture;
    service->TrackEvent("  ", map);
    service->TrackEvent("");
    // The two skipped calls together leave this warning once, not once each.
    EXPECT_EQ(capture.Count("TrackEvent called with null or whitespace event name. Skipping."), 1u);
}

TEST_F(AnalyticsServiceTest, UserPropertiesTravelAsJsonTextAndLateSubscribersGetTheLatest) {
    Start();
    service->SetUserProperty("name", "abc", false);
    // A null set on its own becomes the quoted text "null", whereas a null inside the bulk call
    // below is left out altogether.
    service->SetUserProperty("missing", nullptr, false);
    service->SetUserProperty("level", 5, false);
    service->SetUserProperties(core::Json{{"a", true}, {"", 1}, {"b", nullptr}}, false);
    const auto& fields = framework::analytics::SondelAnalyticsWrapper::UserProperties();
    EXPECT_EQ(fields["name"], "\"abc\"");
    EXPECT_EQ(fields["missing"], "\"null\"");
    EXPECT_EQ(fields["level"], "5");
    EXPECT_EQ(fields["a"], "true");
    EXPECT_FALSE(fields.contains("b"));
    // Declared before the subscription whose handler writes to it by reference, so it outlives
    // that subscription.
    std::map<std::string, std::string> replayed;
    auto replay = service->SubscribeSetUserPropertyForTest(
        [&](const std::string& n, const std::string& v) { replayed[n] = v; });
    // Both values were set before the handler was added, so they can only have come from the
    // replay.
    EXPECT_EQ(replayed.at("name"), "\"abc\"");
    EXPECT_EQ(replayed.at("level"), "5");
    replay.Reset();
    service->SetUserProperty("level", 6, false);
    // The subscription was reset before level became 6, so the map keeps the replayed 5.
    EXPECT_EQ(replayed.at("level"), "5");
}

TEST_F(AnalyticsServiceTest, ImpressionsAreTrackedAndAnnouncedAndExtrasMayNotReplaceTheirKeys) {
    Start();
    std::vector<framework::analytics::ImpressionData> announced;
    auto announcing =
        service->OnImpressionTracked().Add([&](const auto& data) { announced.push_back(data); });
    service->OnSondelImpressionTracked(0.004, "House", "Interstitial", "LevelStartInterstitial.default",
                                       "levelstartinterstitial.default_interstitial", core::Json{{"level", 2}});
    const auto sent = OwnParameters(SondelEvents("custom_ad_impression").at(0));
    // The placement sent is the last of the four strings, not the ad unit name before it, and the
    // extra "level" is merged in beside the event's own keys.
    EXPECT_EQ(sent, (core::Json{{"ad_type", "Interstitial"}, {"revenue", 0.004}, {"networkName", "House"},
                                {"placement", "levelstartinterstitial.default_interstitial"}, {"level", 2}}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].IsInterstitial());
    EXPECT_EQ(announced[0].Placement, "levelstartinterstitial.default_interstitial");

    // "placement" is a key the event sets itself, so the extra is refused by an exception before
    // anything is sent. An extra with a new key, such as "source", goes through.
    EXPECT_THROW(service->OnRewardedShown("RewardVideo.default", core::Json{{"placement", "x"}}), std::invalid_argument);
    EXPECT_TRUE(SondelEvents("rewarded_trigger").empty());
    service->OnRewardedShown("RewardVideo.default", core::Json{{"source", "hint"}});
    EXPECT_EQ(OwnParameters(SondelEvents("rewarded_trigger").at(0)),
              (core::Json{{"placement", "RewardVideo.default"}, {"source", "hint"}}));
}

TEST_F(AnalyticsServiceTest, ReachEventsFollowTheSettingsLists) {
    // Filled before the start because the day event is sent while the service loads. On a first
    // start the day index is 0, so only d0 applies.
    settings->ReachLevelEvents = {{10, {"l10", "l10"}}};
    settings->ReachDayEvents = {{0, {"d0", "d0"}}, {1, {"d1", "d1"}}};
    Start();
    EXPECT_EQ(SondelEvents("reach_day_0").size(), 1u);
    EXPECT_TRUE(SondelEvents("reach_day_1").empty());
    service->OnGameStarted(Level(10, "x", "First"));
    // Level events have no once-only guard: "First" and "Retry" at level 10 each send one. Level 9
    // has no entry in the list.
    service->OnGameStarted(Level(10, "x", "Retry"));
    service->OnGameStarted(Level(9, "y", "First"));
    EXPECT_EQ(SondelEvents("reach_level_10").size(), 2u);
    // A second start on the same day sends no day event again.
    service->Dispose();
    // Loads the same service again after its disposal, without a new pre-load. The count stays at
    // the one event from the first start.
    Await(service->LoadInitAsync());
    EXPECT_EQ(SondelEvents("reach_day_0").size(), 1u);
}

TEST_F(AnalyticsServiceTest, LogProgressReachesEverySinkAndConsentGoesToThreeInOrder) {
    // The fixture does not mark Firebase as initialised, so this is done by hand before the
    // service starts.
    framework::analytics::FirebaseAnalyticsWrapper::SetIsInitialized(true);
    Start();
    service->TrackLogProgress("tutorial", 2);
    EXPECT_EQ(Sink("facebook").back()["name"], "log_progress");
    const auto design = Sink("gameanalytics", "design").back();
    EXPECT_EQ(design["eventId"], "log_progress");
    // One call takes a different shape in each sink: GameAnalytics gets the status 2 as the number
    // 2.0, Firebase as the text "2" and the parent SDK as an integer.
    EXPECT_EQ(design["value"], 2.0);
    EXPECT_EQ(Sink("firebase").back()["parameters"], (core::Json{{"progress_name", "tutorial"}, {"progress_status", "2"}}));
    EXPECT_EQ(SondelEvents("log_progress").at(0)["progress_status"], 2);

    core::LogCapture capture;
    service->SetConsent(false);
    // Names are collected in the order of the log lines, so the comparison catches a missing sink,
    // a repeated one and a wrong order alike.
    std::vector<std::string> order;
    for (const auto& line : capture.Lines())
        for (const char* sink : {"Disabling Facebook.", "Disabling GameAnalytics.", "Disabling Firebase analytics"})
            if (line.text.find(sink) != std::string::npos) order.push_back(sink);
    EXPECT_EQ(order, (std::vector<std::string>{"Disabling Facebook.", "Disabling GameAnalytics.",
                                               "Disabling Firebase analytics"}));
}
