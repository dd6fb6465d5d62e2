/*
 * Follows events and profile fields through the Sondel wrapper, from before it has a session until
 * they reach the sink. Events wait in a bounded queue and profile fields in a pending map; a
 * successful Init loads the saved fields, applies the pending ones and drains the queue. The
 * current fields are then added to outgoing events under an "up." prefix and saved to PlayerPrefs.
 * Whether a call comes before or after Init therefore decides which path a test exercises.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSinkFixture.h"
#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/settings/KorvelFrameworkSettings.h"

using framework::analytics::SondelAnalyticsWrapper;

namespace {

struct SondelSinkTest : testsupport::AnalyticsSinkFixture {
    std::shared_ptr<framework::KorvelFrameworkSettings> settings = std::make_shared<framework::KorvelFrameworkSettings>();

    bool Init() { return Await(SondelAnalyticsWrapper::Init(session, nullptr, settings)); }
    // Reads the saved copy, not the wrapper's memory. Missing or unparsable text gives a null
    // Json, so the is_object check below can fail cleanly.
    static core::Json Fields() {
        auto parsed = core::ParseJson(engine::PlayerPrefs::GetString(SondelAnalyticsWrapper::SaveKey, ""));
        return parsed ? *parsed.value : core::Json();
    }
};

} // namespace

TEST_F(SondelSinkTest, AFullQueueDropsTheOldestAndDrainsWithTheProfileFieldsOfDrainingTime) {
    core::LogCapture capture;
    // Runs to 500 inclusive, which makes 501 events for 500 places: e0 is dropped and the warning
    // appears once.
    for (int i = 0; i <= 500; ++i)
        SondelAnalyticsWrapper::TrackEvent("e" + std::to_string(i), core::Json{{"n", i}});
    EXPECT_EQ(SondelAnalyticsWrapper::QueuedEventCount(), 500u);
    EXPECT_EQ(capture.Count("Event queue full (500), dropping oldest event"), 1u);
    SondelAnalyticsWrapper::LogPostInstallEvent("tutorial_done");
    EXPECT_EQ(SondelAnalyticsWrapper::QueuedEventCount(), 500u); // e1 went to make room
    // Set after the events were queued: they carry it all the same.
    SondelAnalyticsWrapper::SetUserProperty("level", "\"4\"", false);
    // Nothing may leave before Init, however full the queue is.
    EXPECT_TRUE(Sink("sondel").empty());

    ASSERT_TRUE(Init());
    const auto events = Sink("sondel");
    ASSERT_EQ(events.size(), 500u);
    EXPECT_EQ(events.front()["name"], "e2");
    // The queue now runs from e2 to e500, which is 499 events, followed by the post-install one.
    // Position 498 therefore holds e500 and position 499 is the last.
    EXPECT_EQ(events[498]["name"], "e500");
    EXPECT_EQ(events[498]["parameters"]["up.level"], "\"4\"");
    // A post-install event travels under this fixed name, with its own name in the "event"
    // parameter.
    EXPECT_EQ(events.back()["name"], "attribution_info");
    EXPECT_EQ(events.back()["parameters"]["event"], "tutorial_done");
    EXPECT_TRUE(capture.Contains("Finished draining 500 queued events"));
}

TEST_F(SondelSinkTest, ProfileFieldsRideWithEveryEventExceptTheDeviceIdentifiers) {
    ASSERT_TRUE(Init());
    SondelAnalyticsWrapper::SetUserProperty("idfv", "\"0123\"", false);
    SondelAnalyticsWrapper::SetUserProperties(core::Json{{"idfa", "\"null\""}, {"level", "7"}}, false);
    // An event's own parameter of the same name gives way to the profile field.
    SondelAnalyticsWrapper::TrackEvent("level_start", core::Json{{"up.level", 1}, {"mode", "daily"}});
    const auto sent = SondelEvents("level_start").at(0);
    // Comparing the whole object also proves that no "up.idfv" or "up.idfa" was added.
    EXPECT_EQ(sent, (core::Json{{"up.level", "7"}, {"mode", "daily"}}));
    // The session still has them, and the saved copy too.
    EXPECT_EQ(Fields()["idfv"], "\"0123\"");
    EXPECT_EQ(Fields()["idfa"], "\"null\"");
}

TEST_F(SondelSinkTest, PendingFieldsKeepTheLatestValueAndAreAppliedOnce) {
    // Through either operation the later value replaces the earlier one.
    SondelAnalyticsWrapper::SetUserProperty("skin", "\"red\"", false);
    SondelAnalyticsWrapper::SetUserProperty("skin", "\"blue\"", false);
    SondelAnalyticsWrapper::SetUserProperties(core::Json{{"theme", "\"light\""}}, false);
    SondelAnalyticsWrapper::SetUserProperties(core::Json{{"theme", "\"dark\""}}, false);
    ASSERT_TRUE(Init());
    EXPECT_EQ(SondelAnalyticsWrapper::UserProperties()["skin"], "\"blue\"");
    EXPECT_EQ(SondelAnalyticsWrapper::UserProperties()["theme"], "\"dark\"");
    // Pending fields have to be emptied once applied; otherwise the old "blue" would come back at
    // the next start.
    EXPECT_TRUE(SondelAnalyticsWrapper::PendingUserProperties().empty());

    // A value set later is not overwritten by the old pending one at the next start.
    SondelAnalyticsWrapper::SetUserProperty("skin", "\"green\"", false);
    // Dispose and a second Init imitate a restart, in which "green" has to survive.
    SondelAnalyticsWrapper::Dispose();
    ASSERT_TRUE(Init());
    EXPECT_EQ(SondelAnalyticsWrapper::UserProperties()["skin"], "\"green\"");
}

// The parameter is the raw text found under the save key before Init.
struct SondelSavedFieldsTest : SondelSinkTest, ::testing::WithParamInterface<const char*> {};

TEST_P(SondelSavedFieldsTest, SavedFieldsThatAreNotAnObjectStartEmptyAndAreReplaced) {
    engine::PlayerPrefs::SetString(SondelAnalyticsWrapper::SaveKey, GetParam());
    core::LogCapture capture;
    ASSERT_TRUE(Init());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Saved profile fields are not a JSON object"));
    SondelAnalyticsWrapper::SetUserProperty("level", "3", false);
    // The first change after the start writes a proper object over the unusable text.
    EXPECT_TRUE(Fields().is_object());
    EXPECT_EQ(Fields()["level"], "3");
}

// Two of these are valid JSON of the wrong kind, an array and a text, and one does not parse. They
// must end in the same warning and an empty start.
INSTANTIATE_TEST_SUITE_P(NotAnObject, SondelSavedFieldsTest,
                         ::testing::Values("[1,2]", "not json", "\"text\""));

TEST_F(SondelSinkTest, DefaultFieldsFillOnlyWhatTheSavedFieldsLack) {
    // Both names have defaults, but level is already saved as "9" and keeps that value. Only
    // country is filled, with an empty text.
    settings->DefaultUserProperties = {{"country"}, {"level"}};
    engine::PlayerPrefs::SetString(SondelAnalyticsWrapper::SaveKey, R"({"level":"9"})");
    ASSERT_TRUE(Init());
    EXPECT_EQ(SondelAnalyticsWrapper::UserProperties(), (core::Json{{"level", "9"}, {"country", ""}}));
}

TEST_F(SondelSinkTest, WithoutASessionEventsKeepQueueingAndWithoutALoginTheStartFails) {
    core::LogCapture capture;
    // A null session is an expected state: Init completes with false and does not throw, and
    // events tracked afterwards are still queued.
    EXPECT_FALSE(Await(SondelAnalyticsWrapper::Init(nullptr, nullptr, settings)));
    EXPECT_TRUE(capture.Contains("wrapper will operate in no-op mode"));
    SondelAnalyticsWrapper::TrackEvent("early");
    EXPECT_EQ(SondelAnalyticsWrapper::QueuedEventCount(), 1u);

    // Here a provider exists but has no login, which counts as a failure: the task ends with an
    // exception that Result() throws again.
    auto noLogin = std::make_shared<testsupport::FakeSessionProvider>();
    auto init = SondelAnalyticsWrapper::Init(noLogin, nullptr, settings);
    loop.RunFrames(1);
    // Result() is read only once the task is known to have finished.
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_THROW(init.Result(), std::logic_error);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Failed to initialize Sondel Analytics: There is no session"));
    EXPECT_FALSE(SondelAnalyticsWrapper::IsInitialized());
}

TEST_F(SondelSinkTest, IdentifiersAndWholeFieldMapsAreOnlyDebugLines) {
    // A saved identifier makes the loading path handle it too, besides the later SetUserProperty
    // call.
    engine::PlayerPrefs::SetString(SondelAnalyticsWrapper::SaveKey, R"({"idfv":"\"0123abcd\""})");
    core::LogCapture capture;
    ASSERT_TRUE(Init());
    SondelAnalyticsWrapper::SetUserProperty("idfv", "\"0123abcd\"", false);
    SondelAnalyticsWrapper::TrackEvent("level_start");
    // Guards against an empty pass: if the account line were not logged at all, the loop below
    // would find nothing to object to.
    bool sawAccount = false;
    for (const auto& line : capture.Lines()) {
        if (line.text.find("Account Id :") != std::string::npos) sawAccount = true;
        // The texts cover the identifier's value and the openings of lines that print the account
        // or a whole field map. A captured line with one of them must have Debug severity.
        for (const char* sensitive : {"0123abcd", "Account Id :", "Profile Fields : {", "Saved Profile Fields"})
            if (line.text.find(sensitive) != std::string::npos) {
                EXPECT_EQ(line.severity, core::LogSeverity::Debug) << line.text;
            }
    }
    EXPECT_TRUE(sawAccount);
    // An event's name alone may still appear at Info.
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Info, "Tracking Sondel Event : level_start"));
}
