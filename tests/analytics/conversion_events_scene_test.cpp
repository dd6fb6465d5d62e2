/*
 * Checks the game-side service that turns level completions and ad impressions into one-time
 * conversion events. It listens to the framework facade for impressions, keeps its counters in the
 * player prefs and sends through the parent SDK's sink. Whether an event may go out depends on its
 * count and on the hours since first open, so the tests write settings and first-open time before
 * they create the service.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSinkFixture.h"
#include "analytics/GameAnalyticsService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/logging/DebugAdapter.h"

using GameSideAnalytics = analytics::AnalyticsService;

namespace {

struct ConversionEventsTest : testsupport::AnalyticsSinkFixture {
    std::shared_ptr<framework::analytics::AnalyticsService> facade =
        std::make_shared<framework::analytics::AnalyticsService>(
            std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
    std::shared_ptr<GameSideAnalytics::Settings> settings = std::make_shared<GameSideAnalytics::Settings>();
    std::unique_ptr<GameSideAnalytics> service;

    // The facade is passed in without being loaded, so only the game-side service reacts to what a
    // test raises on it.
    void Make() {
        service = std::make_unique<GameSideAnalytics>(settings, facade);
        service->Initialize();
    }
    // Stores the first-open time as Unix seconds in text form, counted back from the engine's
    // clock. Call it before Make.
    void FirstOpenedAgo(std::chrono::hours ago) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::utcNow().time_since_epoch());
        engine::PlayerPrefs::SetString(framework::analytics::AnalyticsService::FirstOpenTimeKey,
                                       std::to_string((now - ago).count()));
    }
    // Counts only what the sink received; an event still queued in the wrapper does not show up
    // here.
    std::size_t Sent(const std::string& name) {
        std::size_t n = 0;
        for (const auto& e : Sink("sondel", "event")) n += e["name"] == name;
        return n;
    }
    // Counts the second copy of a conversion event, which travels as an attribution_info event
    // carrying the name in its "event" parameter.
    std::size_t PostInstall(const std::string& name) {
        std::size_t n = 0;
        for (const auto& e : Sink("sondel", "event"))
            n += e["name"] == "attribution_info" && e["parameters"]["event"] == name;
        return n;
    }
    // Raises the facade's announcement directly, so no custom_ad_impression event is sent along
    // with it.
    void Impression(const char* adType) {
        framework::analytics::ImpressionData data;
        data.ADType = adType;
        facade->OnImpressionTracked().Invoke(data);
    }
};

} // namespace

TEST_F(ConversionEventsTest, ALevelCountIsSentOnceWhenReachedInsideItsWindow) {
    // With the sink up first, events are delivered at once instead of waiting in its queue.
    ASSERT_TRUE(Await(framework::analytics::SondelAnalyticsWrapper::Init(session, nullptr, nullptr)));
    analytics::ProgressionCountEvent five;
    five.eventName = "level_5_day_2";
    five.conversionWindow = 2;
    five.progressionCount = 5;
    settings->andLevelCount.progressionCountEvents = {five};
    // The iOS copy needs a single level, so it would fire on the first completion if the wrong
    // platform's list were read.
    analytics::ProgressionCountEvent ios = five;
    ios.eventName = "ios_only";
    ios.progressionCount = 1;
    settings->iosLevelCount.progressionCountEvents = {ios};
    // A window of 2 days is 48 hours, so 47 is still inside.
    FirstOpenedAgo(std::chrono::hours(47));
    Make();
    for (int i = 0; i < 4; ++i) service->OnLevelCompleted();
    EXPECT_EQ(Sent("level_5_day_2"), 0u);
    service->OnLevelCompleted();
    EXPECT_EQ(Sent("level_5_day_2"), 1u);
    EXPECT_EQ(PostInstall("level_5_day_2"), 1u);
    // Completions six to eight go on raising the counter to 8 but do not send the event again.
    for (int i = 0; i < 3; ++i) service->OnLevelCompleted();
    EXPECT_EQ(Sent("level_5_day_2"), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.level_5_day_2.ProgressionCounter"), 8);
    EXPECT_EQ(Sent("ios_only"), 0u);
}

TEST_F(ConversionEventsTest, OutsideTheWindowNothingIsSentThoughTheCountersGrow) {
    analytics::ProgressionCountEvent late;
    late.eventName = "level_1_day_2";
    late.conversionWindow = 2;
    late.progressionCount = 1;
    settings->andLevelCount.progressionCountEvents = {late};
    // Two full days, one hour more than in the test above.
    FirstOpenedAgo(std::chrono::hours(48));
    Make();
    service->OnLevelCompleted();
    EXPECT_EQ(Sent("level_1_day_2"), 0u);
    // Counting does not depend on the window: the counter goes from 0 to 1 here too.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.level_1_day_2.ProgressionCounter"), 1);
}

TEST_F(ConversionEventsTest, ImpressionsCountByKindAndOnlyInterstitialsAndRewardedOnes) {
    analytics::ImpressionCountEvent two;
    two.eventName = "inter_2";
    two.conversionWindow = 1;
    two.interstitialCount = 2;
    settings->andImpressionCount.impressionCountEvents = {two};
    // No first-open time: inside every window.
    Make();
    // Banner and app-open ads move neither counter, so the interstitial after them is the first of
    // the two needed.
    Impression("Banner");
    Impression("AppOpen");
    Impression("Interstitial");
    EXPECT_EQ(Sent("inter_2"), 0u);
    // The kind is matched despite spaces and capitals, and a rewarded interstitial counts as an
    // interstitial, not as a rewarded ad.
    Impression(" Rewarded_Interstitial ");
    EXPECT_EQ(Sent("inter_2"), 0u); // not yet initialised: the Sondel sink queues it
    // Two entries for one conversion: the event itself and its attribution_info copy.
    EXPECT_EQ(framework::analytics::SondelAnalyticsWrapper::QueuedEventCount(), 2u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.inter_2.InterstitialCounter"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.inter_2.RewardedCounter"), 0);
    // The sent mark is set once the event is handed over, even though the sink has only queued it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.inter_2.sent"), 1);
    service->Dispose();
    // After disposal the service no longer hears the facade, so the counter stays at 2.
    Impression("Interstitial");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.Analytics.CustomEvents.inter_2.InterstitialCounter"), 2);
}
