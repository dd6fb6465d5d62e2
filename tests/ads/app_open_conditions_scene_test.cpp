/*
 * Checks when an app open ad may be shown at a cold start or a soft launch. Each test sets the
 * stored session count, reports shown ads to the rules or moves the clock where it needs to, and
 * asks what the rules allow. The answer depends on the session thresholds, the time since the last
 * app open ad or interstitial and the number of soft launches without an ad.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "ads/AppOpenAdDisplayConditions.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using framework::ads::AppOpenAdDisplayConditions;
using Placement = AppOpenAdDisplayConditions::Placement;

namespace {

// configs is declared before rules because rules is built from it. The data path points at the
// test's own temporary folder, which keeps stored files apart from those of other runs.
struct AppOpenConditionsTest : testsupport::SceneFixture {
    test::TempFolder prefs;
    std::shared_ptr<framework::KorvelFrameworkConfigs> configs = std::make_shared<framework::KorvelFrameworkConfigs>();
    AppOpenAdDisplayConditions rules{nullptr, configs};
    framework::KorvelLogLevel saved = framework::KorvelLog::GetLogLevel();

    AppOpenConditionsTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
    }
    ~AppOpenConditionsTest() override { framework::KorvelLog::SetLogLevel(saved); }
    void Starts(int count) { framework::KorvelFrameworkData::SetSessionCount(count); }
    void Configure(const char* json) {
        // Starts from a fresh record and assigns it over the existing one, so the rules, which
        // were given the same configs object, need no rebuilding and nothing of an earlier call
        // remains.
        framework::KorvelFrameworkConfigData data;
        core::Populate(*core::ParseJson(json).value, data, "test");
        *configs->Data() = data;
    }
};

} // namespace

// The count must exceed the threshold: 1 session against 1 is refused, 2 is allowed. Both refusals
// log the same line, hence the count of 2.
TEST_F(AppOpenConditionsTest, TheFirstStartRefusesBothAndTheSecondAllowsThem) {
    Starts(1);
    core::LogCapture capture;
    EXPECT_FALSE(rules.AreConditionsMet(Placement::ColdStart));
    EXPECT_FALSE(rules.AreConditionsMet(Placement::SoftLaunch));
    EXPECT_EQ(capture.Count("Not showing app open ad (only played 1 sessions / 1 before first app open ad)."), 2u);
    Starts(2);
    EXPECT_TRUE(rules.AreConditionsMet(Placement::ColdStart));
    EXPECT_TRUE(rules.AreConditionsMet(Placement::SoftLaunch));
}

TEST_F(AppOpenConditionsTest, AnAppOpenAdHoldsSoftLaunchesForItsCooldownOnly) {
    Starts(2);
    rules.OnAdShown(Placement::ColdStart);
    loop.RunSeconds(30);
    core::LogCapture capture;
    EXPECT_FALSE(rules.AreConditionsMet(Placement::SoftLaunch));
    EXPECT_TRUE(capture.Contains("s / 60s since last app open ad)."));
    EXPECT_TRUE(rules.AreConditionsMet(Placement::ColdStart));
    // 30 + 30.1 = 60.1 seconds have then passed, just beyond the 60 of the cooldown.
    loop.RunSeconds(30.1);
    EXPECT_TRUE(rules.AreConditionsMet(Placement::SoftLaunch));
}

TEST_F(AppOpenConditionsTest, SoftLaunchesWithoutAnAdAreCountedAndAShownSoftLaunchResetsThem) {
    // A zero duration takes the time rule out, so only the count of two soft launches decides.
    Configure(R"({"appOpenAdCooldownLaunch": 2, "appOpenAdCooldownDuration": 0})");
    Starts(2);
    EXPECT_FALSE(rules.AreConditionsMet(Placement::SoftLaunch));
    rules.IncreaseSoftLaunchCounter();
    rules.IncreaseSoftLaunchCounter();
    EXPECT_TRUE(rules.AreConditionsMet(Placement::SoftLaunch));
    rules.OnAdShown(Placement::ColdStart);
    EXPECT_EQ(rules.SoftLaunchWithoutShow(), 2);
    rules.OnAdShown(Placement::SoftLaunch);
    EXPECT_EQ(rules.SoftLaunchWithoutShow(), 0);
}

// At start 2 the soft launch is past its own threshold of 1, yet it is refused because the cold
// start threshold of 3 holds it too; start 4 is beyond both.
TEST_F(AppOpenConditionsTest, TheColdStartThresholdAlsoHoldsSoftLaunchesAndEarlierClocksNeverBlock) {
    Configure(R"({"sessionBeforeFirstAppOpenColdStartSoftLaunch": 3, "sessionBeforeFirstAppOpenSoftLaunchSoftLaunch": 1,
                  "appOpenAdCooldownInterstitial": 100})");
    for (int start = 1; start <= 3; ++start) {
        Starts(start);
        EXPECT_FALSE(rules.AreConditionsMet(Placement::ColdStart)) << start;
        EXPECT_FALSE(rules.AreConditionsMet(Placement::SoftLaunch)) << start;
    }
    Starts(4);
    EXPECT_TRUE(rules.AreConditionsMet(Placement::ColdStart));
    // A show reported as false does not start the 100 second interstitial cooldown; the one
    // reported as true does.
    rules.OnInterstitialShown(false);
    EXPECT_TRUE(rules.AreConditionsMet(Placement::SoftLaunch));
    rules.OnInterstitialShown(true);
    EXPECT_FALSE(rules.AreConditionsMet(Placement::SoftLaunch));
    // The clock set back before that interstitial: a negative time does not block.
    loop.clock().SetUtcStart(loop.clock().utcNow() - std::chrono::hours(1));
    EXPECT_TRUE(rules.AreConditionsMet(Placement::SoftLaunch));
}
