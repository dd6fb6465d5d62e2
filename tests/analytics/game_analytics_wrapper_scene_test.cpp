/*
 * Checks what the GameAnalytics wrapper passes on to its sink: how progress texts are split and
 * cut, how custom fields are cleaned, how ad values are mapped, and how events queue until
 * initialisation. Most tests call Initialise first, because an event tracked earlier is only
 * queued. The queue tests leave it until later on purpose, and the last test prepares the keys
 * before it so that they show in the initialize record.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSinkFixture.h"
#include "analytics/ProgressionEvent.h"
#include "core/log/Log.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "services/analytics/GameAnalyticsSdk.h"

using framework::AdAction;
using framework::AdType;
using framework::analytics::GameAnalyticsWrapper;
using framework::analytics::ProgressionEvent;

namespace {
struct GameAnalyticsTest : testsupport::AnalyticsSinkFixture {
    void Initialise() { EXPECT_TRUE(Await(GameAnalyticsWrapper::Init(true, true))); }
    // Only the type is filled in; the progress text is passed to TrackProgressEvent separately.
    static ProgressionEvent Typed(const char* type) {
        ProgressionEvent event;
        event.ProgressionType = type;
        return event;
    }
};
} // namespace

TEST_F(GameAnalyticsTest, ProgressTextsSplitIntoAtMostThreePartsOfSixtyFour) {
    Initialise();
    core::LogCapture capture;
    struct Case {
        std::string progress;
        const char* type;
        // Otherwise the status is at [0][0] and the expected parts are the array at [1].
        core::Json sent; // null: nothing sent
    };
    const std::string long65(65, 'p');
    // The type chooses the status: First gives Start, Success gives Complete and Quit gives Fail.
    // An empty part counts and is kept, so "a||b" makes three parts with "" in the middle. A part
    // of 65 characters is cut to 64 and still sent, but four parts are one too many and the event
    // is dropped whole, not shortened to three.
    const Case cases[] = {
        {"level_3", "First", core::Json{{"Start"}, {"level_3"}}},
        {"a||b", "Success", core::Json{{"Complete"}, {"a", "", "b"}}},
        {long65, "Quit", core::Json{{"Fail"}, {std::string(64, 'p')}}},
        {"a|b|c|d", "Fail", nullptr},
    };
    for (const auto& c : cases) {
        // The sink keeps the records of earlier cases, so a case is judged by how the count grows,
        // by one or not at all.
        const auto before = Sink("gameanalytics", "progression").size();
        GameAnalyticsWrapper::TrackProgressEvent(Typed(c.type), c.progress, std::nullopt, core::Json());
        const auto after = Sink("gameanalytics", "progression");
        if (c.sent.is_null()) {
            EXPECT_EQ(after.size(), before) << c.progress;
            continue;
        }
        // This must stop the test on failure: back() below would otherwise read an earlier case's
        // record, or an empty list.
        ASSERT_EQ(after.size(), before + 1) << c.progress;
        EXPECT_EQ(after.back()["status"], c.sent[0][0]) << c.progress;
        EXPECT_EQ(after.back()["progression"], c.sent[1]) << c.progress;
    }
    EXPECT_TRUE(capture.Contains("Progression Key Length is 65! Limit is 64"));
    EXPECT_TRUE(capture.Contains("Progressions Length: 4! Progressions Length must be 1 or 2 or 3"));
}

TEST_F(GameAnalyticsTest, DesignFieldsLoseTheProfilePrefixAndEntriesWithFullStops) {
    Initialise();
    // No prefix here, so 1.5 is kept although it contains a full stop.
    GameAnalyticsWrapper::TrackDesignEvent("plain", std::nullopt, core::Json{{"k", 1.5}});
    EXPECT_EQ(Sink("gameanalytics", "design").back()["customFields"], (core::Json{{"k", 1.5}}));
    // With prefixed keys the outcome differs: "up.level" and "up.7" lose their "up." and become
    // level and 7, while the same 1.5 still holds a full stop and its entry is left out.
    GameAnalyticsWrapper::TrackDesignEvent("prefixed", 1.0f, core::Json{{"up.k", 1.5}, {"up.level", "up.7"}});
    const auto sent = Sink("gameanalytics", "design").back();
    EXPECT_EQ(sent["eventId"], "prefixed");
    EXPECT_EQ(sent["customFields"], (core::Json{{"level", "7"}}));
}

TEST_F(GameAnalyticsTest, AdEventsOutsideTheKnownRangeAreUndefined) {
    Initialise();
    GameAnalyticsWrapper::TrackAdEvent(AdAction::Show, AdType::AppOpen, "sondel", "cold_start", core::Json());
    GameAnalyticsWrapper::TrackAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "sondel", "r", core::Json());
    GameAnalyticsWrapper::TrackAdEvent(AdAction::Loaded, AdType::Portfolio, "sondel", "p", core::Json());
    // Records come back in call order, so ads[0] is the AppOpen call and ads[2] the Portfolio one.
    // Both of those types are sent as 0, while Loaded is still sent as an action of its own, 6.
    const auto ads = Sink("gameanalytics", "ad");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]["type"], 0);
    EXPECT_EQ(ads[0]["action"], 2);
    EXPECT_EQ(ads[1]["action"], 4);
    EXPECT_EQ(ads[1]["type"], 2);
    EXPECT_EQ(ads[2]["action"], 6);
    EXPECT_EQ(ads[2]["type"], 0);
}

TEST_F(GameAnalyticsTest, EventsWaitForInitialisationUnlessConsentIsWithdrawn) {
    GameAnalyticsWrapper::TrackDesignEvent("first", std::nullopt, core::Json());
    GameAnalyticsWrapper::TrackBusinessEvent("USD", 424, "null", "gems", "null", core::Json());
    // The queue holds events of different kinds together: one design and one business event make
    // two.
    EXPECT_EQ(GameAnalyticsWrapper::QueuedEventCount(), 2u);
    Initialise();
    // By the time Init has completed, the queue has been drained into the sink.
    EXPECT_EQ(GameAnalyticsWrapper::QueuedEventCount(), 0u);
    ASSERT_EQ(Sink("gameanalytics", "design").size(), 1u);
    EXPECT_EQ(Sink("gameanalytics", "business").at(0)["amount"], 424);
    // Initialised once: a later start does not initialise again.
    Initialise();
    // The second Init still answers true, yet the sink holds a single initialize record.
    EXPECT_EQ(Sink("gameanalytics", "initialize").size(), 1u);
}

TEST_F(GameAnalyticsTest, WithdrawnConsentDropsTheQueuedEvents) {
    GameAnalyticsWrapper::TrackDesignEvent("lost", std::nullopt, core::Json());
    GameAnalyticsWrapper::SetConsent(false);
    GameAnalyticsWrapper::TrackDesignEvent("ignored", std::nullopt, core::Json());
    // Zero for two reasons: withdrawing consent threw away "lost", and "ignored" was not queued
    // afterwards.
    EXPECT_EQ(GameAnalyticsWrapper::QueuedEventCount(), 0u);
    // Init still succeeds after the withdrawal; it just finds no queued event to send.
    EXPECT_TRUE(Await(GameAnalyticsWrapper::Init(true, true)));
    EXPECT_TRUE(Sink("gameanalytics", "design").empty());
}

TEST_F(GameAnalyticsTest, TheSinkLearnsWhetherThereAreKeysButNeverTheSecret) {
    framework::KorvelFrameworkSettings settings;
    // The game key is given with spaces around it to show that they are trimmed before it reaches
    // the SDK settings.
    settings.GameAnalyticsKeys = framework::GameAnalyticsKeys{{" game-key ", " game-key "}, {"very-secret", "very-secret"}};
    GameAnalyticsWrapper::PrepareGameAnalytics(settings);
    EXPECT_EQ(services::analytics::GameAnalyticsSdk::SettingsObject().platforms.at(0).gameKey, "game-key");
    Initialise();
    const auto record = Sink("gameanalytics", "initialize").at(0);
    EXPECT_EQ(record["platforms"][0]["hasSecretKey"], true);
    // The search covers the whole record as text, so the secret would be found under whatever
    // field it appeared.
    EXPECT_EQ(record.dump().find("very-secret"), std::string::npos);
}
