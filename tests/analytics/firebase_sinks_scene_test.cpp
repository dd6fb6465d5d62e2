/*
 * Drives the static Firebase analytics and crash wrappers and reads back, through the fixture's
 * Sink, the records that reached each channel. Each test sets how ready the wrapper is, makes its
 * calls, runs frames where an answer arrives later, and then compares records or captured log
 * lines. The wrappers keep static state, so the order of initialising and logging inside a test is
 * part of what it checks.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSinkFixture.h"
#include "core/log/Log.h"
#include "services/device/AdvertisingIdentifier.h"
#include "services/firebase/FirebaseAnalytics.h"

using framework::analytics::FirebaseAnalyticsWrapper;
using framework::analytics::FirebaseCrashlyticsWrapper;

namespace {
struct FirebaseSinksTest : testsupport::AnalyticsSinkFixture {};
} // namespace

TEST_F(FirebaseSinksTest, ParametersAreCutToTheLimitsAndSentAsTexts) {
    // Without this the event would be lost, as the next test shows.
    FirebaseAnalyticsWrapper::SetIsInitialized(true);
    core::LogCapture capture;
    // One key sits exactly on the limit of 40 and must stay whole. The other key and the value are
    // one character over, so they arrive as 40 and 100 characters.
    const std::string key40(40, 'k'), key41(41, 'q'), value101(101, 'v');
    FirebaseAnalyticsWrapper::LogAppEvent("cut", core::Json{{key40, 1}, {key41, value101}, {"seven", 7}});
    const auto sent = Sink("firebase").back()["parameters"];
    EXPECT_EQ(sent[key40], "1");
    EXPECT_EQ(sent[std::string(40, 'q')], std::string(100, 'v'));
    EXPECT_EQ(sent["seven"], "7");
    EXPECT_EQ(capture.Count("Key Length: 41! Limit is 40"), 1u);
    EXPECT_EQ(capture.Count("Value Length: 101! Limit is 100"), 1u);

    // Two keys equal after the cut: no event, a warning.
    const auto before = Sink("firebase").size();
    // Both keys have 41 characters and differ only in the last, so the cut leaves key40 twice. The
    // whole event is dropped instead of one value replacing the other.
    FirebaseAnalyticsWrapper::LogAppEvent("clash", core::Json{{key40 + "a", 1}, {key40 + "b", 2}});
    EXPECT_EQ(Sink("firebase").size(), before);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "same key"));
}

TEST_F(FirebaseSinksTest, EverythingBeforeFirebaseIsReadyIsLost) {
    FirebaseAnalyticsWrapper::SetUserProperty("level", "3");
    FirebaseAnalyticsWrapper::LogAppEvent("early");
    FirebaseCrashlyticsWrapper::SetCustomKey("k", "v");
    FirebaseCrashlyticsWrapper::InitKeys(true);
    // Frames run both before and after initialisation, so a call that had merely been put off
    // would still show up in the sinks.
    loop.RunFrames(2);
    FirebaseAnalyticsWrapper::SetIsInitialized(true);
    FirebaseCrashlyticsWrapper::Init();
    loop.RunFrames(2);
    EXPECT_TRUE(Sink("firebase", "user_property").empty());
    EXPECT_TRUE(Sink("firebase").empty());
    EXPECT_TRUE(Sink("crashlytics", "custom_key").empty());
    EXPECT_TRUE(Sink("crashlytics", "user_id").empty());
}

TEST_F(FirebaseSinksTest, WithConsentTheAdvertisingIdentifierBecomesTheCrashUserId) {
    FirebaseCrashlyticsWrapper::Init();
    FirebaseCrashlyticsWrapper::InitKeys(false);
    loop.RunFrames(2);
    EXPECT_TRUE(Sink("crashlytics", "user_id").empty());
    FirebaseCrashlyticsWrapper::InitKeys(true);
    EXPECT_TRUE(Sink("crashlytics", "user_id").empty()); // the answer comes later
    loop.RunFrames(2);
    // Exactly one id: the earlier InitKeys(false) must not add a record of its own, even late.
    ASSERT_EQ(Sink("crashlytics", "user_id").size(), 1u);
    EXPECT_EQ(Sink("crashlytics", "user_id")[0]["id"], services::device::AdvertisingIdentifier());
    FirebaseCrashlyticsWrapper::SetLevelKey(12);
    FirebaseCrashlyticsWrapper::SetLevelIdKey("abc");
    const auto keys = Sink("crashlytics", "custom_key");
    // The time varies from run to run, so it is copied from the record itself. The whole-object
    // comparison still fails on an extra field, and it shows the number 12 arriving as text.
    EXPECT_EQ(keys[0], (core::Json{{"time", keys[0]["time"]}, {"kind", "custom_key"}, {"key", "levelNumber"}, {"value", "12"}}));
    EXPECT_EQ(keys[1]["key"], "levelId");
}
