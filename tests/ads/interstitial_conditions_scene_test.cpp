/*
 * Checks the pacing of interstitials: a wait before the first one, then a minimum time or a number
 * of games between two, with rewarded ads able to hold the next one back. A test moves the clock
 * with At, reports ads and games to the rules, and asks whether an interstitial may be shown. At
 * runs one millisecond past the wanted time, so rounding cannot leave the clock just below a
 * limit.
 */
#include <gtest/gtest.h>

#include "ads/InterstitialAdDisplayConditions.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/logging/KorvelLog.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using framework::ads::InterstitialAdDisplayConditions;

namespace {

struct InterstitialConditionsTest : testsupport::SceneFixture {
    test::TempFolder prefs;
    std::shared_ptr<framework::KorvelFrameworkConfigs> configs = std::make_shared<framework::KorvelFrameworkConfigs>();
    InterstitialAdDisplayConditions rules{nullptr, configs};
    framework::KorvelLogLevel saved = framework::KorvelLog::GetLogLevel();

    InterstitialConditionsTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
    }
    ~InterstitialConditionsTest() override { framework::KorvelLog::SetLogLevel(saved); }
    // Runs the loop until the unscaled clock reads `seconds` since the app started.
    void At(double seconds) { loop.RunSeconds(seconds + 1e-3 - loop.clock().unscaledTime()); }
    // Stores the mark of a shown first interstitial, which moves the rules from the initial wait
    // to the pacing between two.
    void FirstAlreadyShown() { engine::PlayerPrefs::SetInt(InterstitialAdDisplayConditions::FirstInterstitialKey, 1); }
    void Configure(const char* json) {
        framework::KorvelFrameworkConfigData data;
        core::Populate(*core::ParseJson(json).value, data, "test");
        *configs->Data() = data;
    }
};

} // namespace

TEST_F(InterstitialConditionsTest, TheFirstInterstitialWaitsTenSecondsOfAppTime) {
    At(9.9);
    core::LogCapture capture;
    EXPECT_FALSE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Contains("Not showing interstitial (only played"));
    EXPECT_TRUE(capture.Contains("s and at level: 0 / 0before first interstitial)."));
    At(10.0);
    EXPECT_TRUE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Contains("Showing first interstitial after 10"));
}

TEST_F(InterstitialConditionsTest, AfterTheFirstTheFrequencyClockStartsAtMinusOne) {
    FirstAlreadyShown();
    At(18.9);
    // 18.9 + 1 = 19.9 seconds, just under the 20 required.
    EXPECT_FALSE(rules.AreConditionsMet());
    At(19.0); // 19 + 1 = 20 seconds since "the last one"
    EXPECT_TRUE(rules.AreConditionsMet());
}

TEST_F(InterstitialConditionsTest, AnEarnedRewardedAdRestartsBothClocks) {
    FirstAlreadyShown();
    At(40);
    rules.RewardedVideoDisplayed(false); // closed without reward: nothing
    EXPECT_TRUE(rules.AreConditionsMet());
    rules.RewardedVideoDisplayed(true);
    rules.IncreaseInterstitialCounter();
    At(52);
    core::LogCapture capture;
    // Only 12 of the 20 seconds have passed since the reward at 40, and one of the two games, so
    // neither way of lifting the wait is open.
    EXPECT_FALSE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Contains("Conditions are not met, not showing an interstitial."));
}

TEST_F(InterstitialConditionsTest, WithALongRewardedPauseEnoughGamesLiftIt) {
    Configure(R"({"delayBetweenRewardedVideoAndInterstitial": 60, "interstitialFrequency": 20})");
    FirstAlreadyShown();
    At(10);
    rules.RewardedVideoDisplayed(true);
    At(40);
    rules.IncreaseInterstitialCounter();
    core::LogCapture capture;
    // The 30 seconds since the reward are more than the frequency of 20 but less than the pause of
    // 60. One game is not enough to lift the pause; the second one is.
    EXPECT_FALSE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Contains("A rewarded video was played recently..."));
    rules.IncreaseInterstitialCounter();
    EXPECT_TRUE(rules.AreConditionsMet());
}

TEST_F(InterstitialConditionsTest, ARewardedAdJustBeforeTheFirstSkipsIt) {
    At(8);
    rules.RewardedVideoDisplayed(true);
    At(10);
    core::LogCapture capture;
    // The ten seconds of app time are over, but the reward came only two seconds ago, and that
    // refuses the first interstitial.
    EXPECT_FALSE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Contains("First interstitial is skipped. Player watched a Rewarded."));
}

TEST_F(InterstitialConditionsTest, ADisplayedInterstitialCountsWhateverItsValueAndCustomRulesRefuseSilently) {
    At(30);
    rules.IncreaseInterstitialCounter();
    // False still counts as a display: the first-interstitial mark is set, the game count returns
    // to 0 and the pacing restarts at 30, so 49.9 is too early and 50.1 is not.
    rules.InterstitialDisplayed(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(InterstitialAdDisplayConditions::FirstInterstitialKey), 1);
    EXPECT_EQ(rules.GamesPlayedSinceLastInterstitial(), 0);
    At(49.9);
    EXPECT_FALSE(rules.AreConditionsMet());
    At(50.1);
    EXPECT_TRUE(rules.AreConditionsMet());
    rules.AddCustomCondition(nullptr);
    // The time rule was just met, so a refusal now can come only from this condition, and it
    // leaves no log line. The empty condition added before it must not upset the check.
    rules.AddCustomCondition([] { return false; });
    core::LogCapture capture;
    EXPECT_FALSE(rules.AreConditionsMet());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(rules.ToString(),
              "Interstitial display conditions = 10s before the first interstitial, 20s OR 2 max games between two "
              "interstitial ads.");
}
