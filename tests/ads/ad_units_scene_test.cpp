/*
 * Drives single ad units and the preloader by hand, without a container or a service. The units
 * get a null first argument and the tests call the SDK's callbacks themselves, so loading, rewards
 * and closing happen exactly when a test says so. The portfolio time-out and the preloader's waits
 * need the scene's loop to run.
 */
#include <gtest/gtest.h>

#include "ads/placeholder/PlaceholderAds.h"
#include "ads/units/AdPreloader.h"
#include "ads/units/PortfolioAd.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/logging/KorvelLog.h"
#include "support/SceneFixture.h"

using namespace framework::ads;

namespace {
// The log level is global: it is read into saved before the constructor body raises it, and put
// back at the end so that later tests are unaffected.
struct AdUnitsTest : testsupport::SceneFixture {
    framework::KorvelLogLevel saved = framework::KorvelLog::GetLogLevel();
    AdUnitsTest() { framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL); }
    ~AdUnitsTest() override { framework::KorvelLog::SetLogLevel(saved); }
};
} // namespace

TEST_F(AdUnitsTest, AShowNamesItsPlacementInLowerCaseWithTheFormatsSuffix) {
    PlaceholderRewardedVideoAd rewarded(nullptr, "RewardVideo.default", true);
    PlaceholderInterstitialAd interstitial(nullptr, "LevelStartInterstitial.default", true);
    PlaceholderAppOpenAd appOpen(nullptr, "cold_start", true);
    EXPECT_EQ(rewarded.Placement(), "default");
    rewarded.Show("RewardVideo.SecondChance", core::Json{{"x", 1}});
    interstitial.Show("LevelStartInterstitial.LevelComplete", core::Json());
    appOpen.Show("Cold_Start", core::Json());
    EXPECT_EQ(rewarded.Placement(), "rewardvideo.secondchance_rewarded");
    EXPECT_EQ(rewarded.Extras(), (core::Json{{"x", 1}}));
    EXPECT_EQ(interstitial.Placement(), "levelstartinterstitial.levelcomplete_interstitial");
    EXPECT_EQ(appOpen.Placement(), "cold_start_app_open");
}

TEST_F(AdUnitsTest, ARewardedShowCompletesOnceWithTheRewardKnownAtClosing) {
    PlaceholderRewardedVideoAd rewarded(nullptr, "RewardVideo.default", true);
    // One unit serves both rounds, so the second also proves that a finished show leaves it ready
    // for another.
    for (bool earned : {false, true}) {
        std::vector<bool> completions;
        auto completed = rewarded.OnComplete.Add([&](bool c) { completions.push_back(c); });
        rewarded.Show("RewardVideo.default", core::Json());
        if (earned) rewarded.OnAdReceivedRewardCallback();
        rewarded.OnAdClosedCallback();
        rewarded.OnAdClosedCallback(); // a late second close reaches nobody
        EXPECT_EQ(completions, std::vector<bool>{earned});
    }
}

TEST_F(AdUnitsTest, AvailabilityIsAnnouncedOnlyWhenItChanges) {
    PlaceholderInterstitialAd interstitial(nullptr, "LevelStartInterstitial.default", true);
    std::vector<bool> changes;
    auto changed = interstitial.OnAvailabilityChanged.Add([&](bool a) { changes.push_back(a); });
    interstitial.Fetch(); // not loaded: nothing
    interstitial.OnAdLoadedCallback();
    interstitial.OnAdLoadedCallback();
    std::vector<bool> completions;
    auto completed = interstitial.OnComplete.Add([&](bool c) { completions.push_back(c); });
    interstitial.OnAdClosedCallback(); // completes true and fetches again
    // The first load gives true, the repeated load adds nothing, and the close gives false because
    // the shown ad is used up.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(completions, std::vector<bool>{true});
    interstitial.Destroy(); // subscribers gone, the unit still works
    interstitial.OnAdLoadedCallback();
    EXPECT_EQ(changes.size(), 2u);
    // The answer depends on the unit's loaded ad, not on the placement name passed in.
    EXPECT_TRUE(interstitial.IsLoaded("anything"));
}

// A failed portfolio show still completes with true: the failure is reported inside Show, and the
// completion follows later. At 2.9 seconds nothing has come, and at 2.9 + 0.2 = 3.1 the three
// seconds are over.
TEST_F(AdUnitsTest, APortfolioShowThatTheSdkRefusesFailsAtOnceAndCompletesAfterThreeSeconds) {
    PortfolioAd portfolio(nullptr, {"Portfolio.cross"}, true);
    core::LogCapture capture;
    EXPECT_FALSE(portfolio.IsLoaded("Portfolio.cross"));
    EXPECT_TRUE(capture.Contains("PortfolioAd: IsLoaded - Sondel Ads is not ready yet!."));
    int failures = 0;
    std::vector<bool> completions;
    auto failed = portfolio.OnAdFailed.Add([&] { ++failures; });
    auto completed = portfolio.OnComplete.Add([&](bool c) { completions.push_back(c); });
    portfolio.Show("Portfolio.cross", core::Json());
    EXPECT_EQ(failures, 1);
    RunSeconds(2.9);
    EXPECT_TRUE(completions.empty());
    RunSeconds(0.2);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_TRUE(capture.Contains("Portfolio forced to complete after timeout"));
}

TEST_F(AdUnitsTest, ThePreloaderFetchesOneAtATimeAndRetriesAFailure) {
    AdPreloader preloader(framework::BackoffConfiguration{{0.5}, 3});
    int fetches = 0;
    // The fetch task ends at once, yet the slot stays busy until OnLoaded is called: the end of a
    // fetch does not count as a loaded ad.
    auto fetch = [&]() -> core::Task<void> {
        ++fetches;
        return core::Tasks::CompletedTask();
    };
    auto first = preloader.PreloadAsync(fetch, "first");
    // Each 0.6 second wait outlasts the configured 0.5, so a fetch that is due has happened by the
    // check.
    RunSeconds(0.6);
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(preloader.IsBusy());
    preloader.OnFailed("no fill");
    RunSeconds(0.6);
    EXPECT_EQ(fetches, 2); // tried again after its back-off
    auto second = preloader.PreloadAsync(fetch, "second");
    RunSeconds(0.6);
    EXPECT_EQ(fetches, 2); // the slot is taken
    // Loading completes the first task and frees the slot, so the waiting second fetch runs within
    // two frames and the count becomes 3.
    preloader.OnLoaded();
    RunFrames(2);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(fetches, 3);
    preloader.OnLoaded();
    RunFrames(2);
    EXPECT_TRUE(second.IsCompleted());
}
