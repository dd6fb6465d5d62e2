#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "analytics/AnalyticsInstaller.h"
#include "analytics/AnalyticsService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "framework/data/KorvelFrameworkData.h"
#include "support/FrameworkServiceFixture.h"

using framework::KorvelFrameworkData;
using framework::analytics::AnalyticsService;
using framework::analytics::GameEvent;

namespace {

struct AnalyticsServiceTest : testsupport::FrameworkServiceFixture {
    AnalyticsService service{Adapter()};

    void Start() {
        Run(service.PreLoadInitAsync());
        Run(service.LoadInitAsync());
    }
    std::size_t CountTracked(const std::string& name) const {
        std::size_t n = 0;
        for (auto& e : service.TrackedEvents())
            n += e.name == name;
        return n;
    }
    const AnalyticsService::TrackedEvent& Last() const { return service.TrackedEvents().back(); }
    // Advances the clock and the level timers as the container's tick would.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            service.Tick();
        }
    }
};

} // namespace

TEST_F(AnalyticsServiceTest, AnOnlineStartIsReadyAfterLoadAndTracksTheFrameworkNotice) {
    core::LogCapture capture;
    Run(service.PreLoadInitAsync());
    EXPECT_FALSE(service.IsReady());
    Run(service.LoadInitAsync());
    EXPECT_TRUE(service.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/KorvelAnalyticsService]: Initializing analytics providers"));
    EXPECT_TRUE(capture.Contains("[Korvel/KorvelAnalyticsService]: Analytics initialization completed"));
    EXPECT_EQ(service.UserProperties().at("dev_mode"), "false");
    EXPECT_EQ(service.UserProperties().at("internet_status"), "\"ReachableViaLocalAreaNetwork\"");

    KorvelFrameworkData::OnTrackEvent.Invoke("sub_CancelPurchase");
    EXPECT_EQ(CountTracked("sub_CancelPurchase"), 1u);
    EXPECT_TRUE(Last().parameters.is_null());
}

TEST_F(AnalyticsServiceTest, AnOfflineStartIsReadyAtOnceAndStillStartsTheSinksInLoad) {
    SetNetwork(false);
    core::LogCapture capture;
    Run(service.PreLoadInitAsync());
    EXPECT_TRUE(service.IsOfflineMode());
    EXPECT_TRUE(service.IsReady());
    EXPECT_EQ(capture.Count("[Korvel/KorvelAnalyticsService]: Initializing analytics in offline mode"), 1u);
    EXPECT_EQ(service.UserProperties().at("internet_status"), "\"NotReachable\"");

    Run(service.LoadInitAsync());
    EXPECT_FALSE(capture.Contains("Skipping LoadInit"));
    EXPECT_TRUE(capture.Contains("Analytics initialization completed"));
    // Subscribed by the offline entry and by the start-up, yet only once.
    KorvelFrameworkData::OnTrackEvent.Invoke("sub_CancelPurchase");
    EXPECT_EQ(CountTracked("sub_CancelPurchase"), 1u);
}

TEST_F(AnalyticsServiceTest, AReturningConnectionRestartsAtOnceWithOneSubscription) {
    Start();
    core::LogCapture capture;
    LoseConnection();
    EXPECT_TRUE(capture.Contains("Initializing analytics in offline mode"));
    ReturnConnection();
    // Analytics works offline: no wait for the session.
    EXPECT_EQ(
        capture.Count("[Korvel/KorvelAnalyticsService]: Connection restored - reinitializing analytics"), 1u);
    EXPECT_EQ(capture.Count("Analytics initialization completed"), 1u);
    EXPECT_TRUE(service.IsReady());
    KorvelFrameworkData::OnTrackEvent.Invoke("sub_ReactivatePurchase");
    EXPECT_EQ(CountTracked("sub_ReactivatePurchase"), 1u);
}

TEST_F(AnalyticsServiceTest, DisposeTwiceStopsListeningAndTheNextRunStartsAfresh) {
    Start();
    service.Dispose();
    service.Dispose();
    EXPECT_FALSE(service.IsReady());
    EXPECT_TRUE(service.UserProperties().empty());
    KorvelFrameworkData::OnTrackEvent.Invoke("sub_CancelPurchase");
    EXPECT_EQ(CountTracked("sub_CancelPurchase"), 0u);
    LoseConnection(); // no longer subscribed to the monitor
    EXPECT_FALSE(service.IsOfflineMode());

    SetNetwork(true);
    Start();
    EXPECT_TRUE(service.IsReady());
    KorvelFrameworkData::OnTrackEvent.Invoke("sub_CancelPurchase");
    EXPECT_EQ(CountTracked("sub_CancelPurchase"), 1u);
}

TEST_F(AnalyticsServiceTest, EventsWithParametersAreSanitisedAndBlankNamesSkipped) {
    core::LogCapture capture;
    service.TrackEvent("   ", core::Json{{"a", 1}});
    service.TrackEvent("");
    EXPECT_TRUE(service.TrackedEvents().empty());
    EXPECT_EQ(capture.Count("TrackEvent called with null or whitespace event name. Skipping."), 1u);

    core::Json params = core::Json::object();
    params["big"] = std::uint64_t(1) << 63;
    params["small"] = std::uint64_t(7);
    params["nan"] = std::numeric_limits<double>::quiet_NaN();
    params["inf"] = std::numeric_limits<double>::infinity();
    params["none"] = nullptr;
    params["nested"] = core::Json{{"x", 1}};
    params["list"] = core::Json::array({1, 2});
    params[" "] = 5;
    params["text"] = "abc";
    params["flag"] = true;
    std::vector<std::string> seen;
    auto id = service.OnTrackEventForTest.Add(
        [&](const std::string& name, const core::Json&) { seen.push_back(name); });
    service.TrackEvent("guess_made", params);
    id.Reset();

    ASSERT_EQ(seen, std::vector<std::string>{"guess_made"});
    const core::Json& sent = Last().parameters;
    EXPECT_EQ(sent["big"], "9223372036854775808");
    EXPECT_TRUE(sent["small"].is_number_integer());
    EXPECT_EQ(sent["small"], 7);
    EXPECT_EQ(sent["nan"], 0.0);
    EXPECT_EQ(sent["inf"], 0.0);
    EXPECT_EQ(sent["none"], "null");
    EXPECT_EQ(sent["nested"], "{\"x\":1}");
    EXPECT_EQ(sent["list"], "[1,2]");
    EXPECT_FALSE(sent.contains(" "));
    EXPECT_EQ(sent["text"], "abc");
    EXPECT_EQ(sent["flag"], true);
    EXPECT_TRUE(capture.Contains(
        "[Korvel/KorvelAnalyticsService]: Tracking Event With Params : guess_made , params : {"));
}

TEST_F(AnalyticsServiceTest, LogProgressAndScreenChangesReachTheSinkAsNamedEvents) {
    service.TrackLogProgress("sondel_session-Error", 2);
    ASSERT_EQ(service.TrackedEvents().size(), 1u);
    EXPECT_EQ(Last().name, "log_progress");
    EXPECT_EQ(Last().parameters,
              (core::Json{{"progress_name", "sondel_session-Error"}, {"progress_status", 2}}));

    service.SetCurrentScene("MainScene");
    EXPECT_EQ(Last().name, "screen_changed");
    EXPECT_EQ(Last().parameters, (core::Json{{"screen_name", "MainScene"}}));

    core::LogCapture capture;
    service.SetUserProperty("current_level", "12", false);
    service.SetUserProperty("  ", 1, false);
    EXPECT_EQ(service.UserProperties().at("current_level"), "\"12\"");
    EXPECT_EQ(capture.Count("SetUserProperty called with null or empty key. Skipping operation."), 1u);
}

TEST_F(AnalyticsServiceTest, LevelReportsNeedALevelIdAndTakeTheirDurationFromTheNewestTimer) {
    core::LogCapture capture;
    service.OnGameStarted(nullptr);
    service.OnGameStarted(std::make_shared<GameEvent>(3, ""));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "gameEvent can not be null!"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "gameEvent can not be null or empty!"));
    EXPECT_TRUE(service.TrackedEvents().empty());
    EXPECT_TRUE(service.OpenLevelTimers().empty());

    Start();
    service.ClearTrackedEvents();
    auto first = std::make_shared<GameEvent>(3, "L3");
    first->Progression01 = "LevelProgress";
    first->Progression02 = "3_L3";
    service.OnGameStarted(first);
    Play(60);
    service.OnGameStarted(std::make_shared<GameEvent>(3, "L3"));
    service.OnApplicationPaused(true);
    Play(60); // paused: the timers stand still
    service.OnApplicationPaused(false);
    Play(30);

    auto end = std::make_shared<GameEvent>(3, "L3");
    service.OnGamePlayed(end);
    EXPECT_NEAR(end->duration, 0.5, 0.02); // the newer timer closed
    ASSERT_EQ(service.OpenLevelTimers().size(), 1u);
    EXPECT_NEAR(service.OpenLevelTimers()[0].duration, 1.5, 0.02);

    auto preset = std::make_shared<GameEvent>(3, "L3");
    preset->duration = 9.0f;
    service.OnGamePlayed(preset);
    EXPECT_FLOAT_EQ(preset->duration, 9.0f); // kept, and the old timer closed all the same
    EXPECT_TRUE(service.OpenLevelTimers().empty());

    ASSERT_EQ(service.TrackedEvents().size(), 4u);
    EXPECT_EQ(service.TrackedEvents()[0].name, "custom_level_start");
    EXPECT_EQ(service.TrackedEvents()[0].parameters["progression01"], "levelprogress");
    EXPECT_EQ(service.TrackedEvents()[0].parameters["progression02"], "3_l3");
    EXPECT_EQ(service.TrackedEvents()[3].name, "custom_level_end");
}

TEST_F(AnalyticsServiceTest, TheInstallerBindsOneServiceUnderEveryContract) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::analytics::AnalyticsInstaller::Install(*container);
    auto self = container->Resolve<AnalyticsService>();
    EXPECT_EQ(container->Resolve<framework::analytics::IAnalyticsProvider>().get(),
              static_cast<framework::analytics::IAnalyticsProvider*>(self.get()));
    EXPECT_EQ(container->Resolve<framework::IAnalyticsInitializer>().get(),
              static_cast<framework::IAnalyticsInitializer*>(self.get()));
    EXPECT_EQ(container->Resolve<framework::IKorvelFrameworkDisposable>().get(),
              static_cast<framework::IKorvelFrameworkDisposable*>(self.get()));
    EXPECT_EQ(container->ResolveAll<core::ITickable>().size(), 1u);
}
