/*
 * Plays the ad service end to end against the local ad network. A test sets up premium, faults or
 * settings, starts the service, moves the clock past the first interstitial wait where pacing is
 * not its subject, and shows an ad. The task of a displayed ad stays open until the ad is closed,
 * so the tests close it through the network's overlay and then read the result. Shown events,
 * tracked analytics and the network's records confirm what happened on the way.
 */
#include <gtest/gtest.h>

#include "ads/AdServiceFixture.h"
#include "ads/sondel/SondelAdsSdkHandler.h"
#include "core/log/Log.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/data/KorvelFrameworkData.h"

using framework::KorvelFrameworkData;
using Placement = framework::ads::AppOpenAdDisplayConditions::Placement;

namespace {

struct SondelMediationTest : testsupport::AdServiceFixture {
    // The full-screen ad on screen for a placement, closed by the player.
    void CloseAd(const std::string& placement) {
        auto* overlay = Network().OverlayOf(placement);
        // A missing overlay ends only this helper, not the test that called it.
        ASSERT_TRUE(overlay) << placement;
        overlay->Close();
        // The frame lets the close reach the service, so a test may read the task right after the
        // call.
        loop.RunFrames(1);
    }
};

} // namespace

TEST_F(SondelMediationTest, AnInterstitialIsShownAfterTheFirstTenSecondsAndCompletesWhenClosed) {
    Start();
    EXPECT_TRUE(ads->IsReady());
    EXPECT_TRUE(ads->IsSdkInitialized());
    ASSERT_TRUE(ads->HasInterstitial("LevelStartInterstitial.default"));
    std::vector<bool> shown;
    auto shownOnes = ads->OnInterstitialShown().Add([&](bool s) { shown.push_back(s); });
    core::LogCapture capture;
    // The clock is still far below ten seconds, so the call is refused at once, and its false also
    // goes to the shown event.
    auto early = ads->ShowInterstitial("LevelStartInterstitial.default", core::Json());
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.Result());
    EXPECT_TRUE(capture.Contains("Interstitial ad display conditions are not met."));

    At(10);
    auto show = ads->ShowInterstitial("LevelStartInterstitial.default", core::Json{{"level", 3}});
    EXPECT_FALSE(show.IsCompleted());
    // The newest impression is the interstitial's, since the banner shown during the start has
    // already tracked one. The caller's own field, level, travels in the same event.
    const auto impression = TrackedOf("custom_ad_impression").back();
    EXPECT_EQ(impression["placement"], "levelstartinterstitial.default_interstitial");
    EXPECT_EQ(impression["level"], 3);
    loop.RunSeconds(5.1);
    CloseAd("LevelStartInterstitial.default");
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(show.Result());
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    // Pacing: the next one waits 20 s after this one.
    loop.RunSeconds(2);
    EXPECT_FALSE(ads->CanShowInterstitial("LevelStartInterstitial.default"));
    loop.RunSeconds(19);
    EXPECT_TRUE(ads->CanShowInterstitial("LevelStartInterstitial.default"));
}

TEST_F(SondelMediationTest, ARewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    Start();
    auto early = ads->ShowRewarded("RewardVideo.default", core::Json());
    loop.RunSeconds(3);
    // Three seconds are too short to earn the reward, so the close gives false; the 10.2 seconds
    // of the second show are enough.
    CloseAd("RewardVideo.default");
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.Result());
    // The trigger is tracked for the show itself, even though this one ended without a reward.
    EXPECT_EQ(TrackedOf("rewarded_trigger").size(), 1u);

    loop.RunSeconds(1); // the next ad loads
    auto watched = ads->ShowRewarded("RewardVideo.default", core::Json());
    loop.RunSeconds(10.2);
    EXPECT_FALSE(watched.IsCompleted()); // earned, but the ad is still open
    CloseAd("RewardVideo.default");
    ASSERT_TRUE(watched.IsCompleted());
    EXPECT_TRUE(watched.Result());
}

TEST_F(SondelMediationTest, AnUnknownPlacementFallsBackToTheUnitsOwn) {
    Start();
    core::LogCapture capture;
    auto show = ads->ShowRewarded("RewardVideo.SecondChance", core::Json());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "IsLoaded - Placement:RewardVideo.SecondChance not found! Using default "
                                 "placement:RewardVideo.default."));
    EXPECT_TRUE(Network().OverlayOf("RewardVideo.default"));
    // Analytics names the placement that was really shown, not the one asked for.
    EXPECT_EQ(TrackedOf("rewarded_trigger").back()["placement"], "rewardvideo.default_rewarded");
    CloseAd("RewardVideo.default");
    EXPECT_FALSE(show.Result());
}

TEST_F(SondelMediationTest, FurtherPlacementsOfTheSettingsReachTheNetworkByTheirOwnName) {
    // The extra unit must be in the settings before Start, which installs and loads the units.
    settings->sondelSdkAdUnits.InterstitialAdUnits = {{"LevelStartInterstitial.NewLine", "LevelStartInterstitial.NewLine"}};
    auto catalogue = services::ads::AdNetworkCatalogue::BuiltIn();
    // A built-in entry is copied and only its id changed, so the new placement has the same
    // properties as its model. Both sides must know the name: the settings for the service and the
    // catalogue for the network.
    auto spec = catalogue.placements[1];
    spec.id = "LevelStartInterstitial.NewLine";
    catalogue.placements.push_back(spec);
    Network().Configure(catalogue, services::ads::AdNetworkFault::None);
    Start();
    At(10);
    auto show = ads->ShowInterstitial("LevelStartInterstitial.NewLine", core::Json());
    // The banner comes first because the start shows it without being asked by the test.
    EXPECT_EQ(NetworkRecords("show"), (std::vector<std::string>{"InGameBanner.default", "LevelStartInterstitial.NewLine"}));
    EXPECT_EQ(TrackedOf("custom_ad_impression").back()["placement"], "levelstartinterstitial.newline_interstitial");
    loop.RunSeconds(5.1);
    CloseAd("LevelStartInterstitial.NewLine");
    EXPECT_TRUE(show.Result());
}

TEST_F(SondelMediationTest, PremiumPlayersSeeNoBannerInterstitialOrAppOpenButRewardedStillPlays) {
    // Set before the start, so that the banner the start would show is held back as well.
    KorvelFrameworkData::SetIsPremium(true);
    core::LogCapture capture;
    Start();
    ads->ShowBanner();
    EXPECT_TRUE(capture.Contains("[Korvel/SondelAdsSdkHandler]: User is premium, not displaying banner"));
    At(10);
    auto interstitial = ads->ShowInterstitial("LevelStartInterstitial.default", core::Json());
    EXPECT_FALSE(interstitial.Result());
    EXPECT_TRUE(capture.Contains("User is premium, not displaying interstitial"));
    EXPECT_FALSE(ads->ShowAppOpen(Placement::ColdStart, "cold_start", core::Json()).Result());
    EXPECT_FALSE(ads->WillShowAppOpen(Placement::SoftLaunch));
    // Checked before the rewarded ad, whose own show would add a record.
    EXPECT_TRUE(NetworkRecords("show").empty());
    auto rewarded = ads->ShowRewarded("RewardVideo.default", core::Json());
    EXPECT_TRUE(Network().OverlayOf("RewardVideo.default"));
    CloseAd("RewardVideo.default");
    // False because the ad was closed at once; the overlay above proves that it did play.
    EXPECT_FALSE(rewarded.Result());
}

TEST_F(SondelMediationTest, BuyingRemoveAdsTakesTheBannerAwayAtOnce) {
    Start();
    ASSERT_TRUE(Network().BannerOf("InGameBanner.default"));
    EXPECT_TRUE(ads->IsBannerLoaded());
    float height = 0;
    // The SDK reports its placement's size: the facade keeps the banner's height.
    EXPECT_TRUE(ads->TryGetBannerHeight(height, false));
    EXPECT_GT(height, 0);
    int failed = 0;
    auto failures = ads->OnBannerFailed().Add([&] { ++failed; });
    // Only the flag is changed, and the service takes the banner down by itself within one frame.
    KorvelFrameworkData::SetIsPremium(true);
    loop.RunFrames(1);
    EXPECT_FALSE(Network().BannerOf("InGameBanner.default"));
    EXPECT_FALSE(ads->IsBannerLoaded());
    EXPECT_GE(failed, 1);
    EXPECT_FALSE(ads->TryGetBannerHeight(height, true));
    EXPECT_EQ(height, -1);
}

TEST_F(SondelMediationTest, TheTesterSwitchCountsAsShownWithoutAnyAd) {
    // Premium alone would refuse the interstitial, so its true shows that the tester switch takes
    // precedence.
    KorvelFrameworkData::SetIsPremium(true);
    Start();
    ads->SetIsInterstitialSkipped(true);
    ads->SetIsRewardedSkipped(true);
    EXPECT_TRUE(ads->ShowInterstitial("LevelStartInterstitial.default", core::Json()).Result());
    EXPECT_TRUE(ads->ShowRewarded("RewardVideo.default", core::Json()).Result());
    EXPECT_TRUE(NetworkRecords("show").empty());
}

TEST_F(SondelMediationTest, AppOpenAdsNeverLoadUnderThisMediationAndCountSoftLaunches) {
    // Five sessions are past the first-session rule, so the refusals below come from the missing
    // ad and not from the display rules.
    KorvelFrameworkData::SetSessionCount(5);
    Start();
    core::LogCapture capture;
    EXPECT_FALSE(ads->HasAppOpen("cold_start"));
    EXPECT_FALSE(ads->ShowAppOpen(Placement::ColdStart, "cold_start", core::Json()).Result());
    EXPECT_FALSE(ads->ShowAppOpen(Placement::SoftLaunch, "soft_launch", core::Json()).Result());
    EXPECT_EQ(capture.Count("App open ad is not loaded yet."), 2u);
    EXPECT_EQ(ads->AppOpenConditions().SoftLaunchWithoutShow(), 2);
    // This asks the display rules alone, so it is true although no ad is loaded.
    EXPECT_TRUE(ads->WillShowAppOpen(Placement::ColdStart));
}

TEST_F(SondelMediationTest, AnAdThatFailsToDisplayStillEndsItsShow) {
    Start();
    // Set after the start, so the ads are already loaded and fail only when they are to be
    // displayed.
    Network().SetFault(services::ads::AdNetworkFault::Error);
    At(10);
    auto interstitial = ads->ShowInterstitial("LevelStartInterstitial.default", core::Json());
    loop.RunSeconds(2.9);
    EXPECT_FALSE(interstitial.IsCompleted());
    core::LogCapture capture;
    // The capture begins at 2.9 seconds, so the message must come in these last 0.2, as the three
    // second limit passes.
    loop.RunSeconds(0.2);
    ASSERT_TRUE(interstitial.IsCompleted());
    EXPECT_TRUE(interstitial.Result()); // the forced completion reports a show
    EXPECT_TRUE(capture.Contains("Interstitial forced to complete after timeout"));
    auto rewarded = ads->ShowRewarded("RewardVideo.default", core::Json());
    // A failed rewarded ad needs no time-out: it completes at once, and with false, so no reward
    // is given.
    ASSERT_TRUE(rewarded.IsCompleted());
    EXPECT_FALSE(rewarded.Result());
}

TEST_F(SondelMediationTest, WithoutFillsNothingIsLoadedAndNoPacingIsConsulted) {
    Network().SetFault(services::ads::AdNetworkFault::NoFill);
    Start();
    At(10);
    core::LogCapture capture;
    EXPECT_FALSE(ads->CanShowInterstitial("LevelStartInterstitial.default"));
    // Loading is asked before pacing: with no ad the display conditions are not run and log
    // nothing.
    EXPECT_FALSE(capture.Contains("[Korvel/AdDisplayConditions]"));
    EXPECT_FALSE(ads->HasRewardedVideo("RewardVideo.default"));
    EXPECT_FALSE(Network().BannerOf("InGameBanner.default"));
    // The network fills again: the banner asked for earlier shows once its ad is there.
    Network().SetFault(services::ads::AdNetworkFault::None);
    // The test asks for nothing again here; the requests are repeated without it, and ads are
    // there within these 16 seconds.
    loop.RunSeconds(16);
    EXPECT_TRUE(Network().BannerOf("InGameBanner.default"));
    EXPECT_TRUE(ads->HasRewardedVideo("RewardVideo.default"));
}

TEST_F(SondelMediationTest, AReturningConnectionKeepsTheAdsObjectWithItsPlacements) {
    Start();
    const auto before = ads->SondelAds();
    // The reachability is changed before each notice, so a listener that looks it up finds it in
    // agreement with the event.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    framework::NetworkMonitor::OnConnectionChanged.Invoke(false);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
    // Marks the session as ready, as no session notice is sent in this test.
    session->ready = true;
    loop.RunSeconds(1);
    // The reconnect keeps the object held since the first start, and with it the placements
    // registered there.
    EXPECT_EQ(ads->SondelAds(), before);
    EXPECT_TRUE(ads->HasInterstitial("LevelStartInterstitial.default"));
    At(10);
    auto show = ads->ShowInterstitial("LevelStartInterstitial.default", core::Json());
    EXPECT_TRUE(Network().OverlayOf("LevelStartInterstitial.default"));
    loop.RunSeconds(5.1);
    CloseAd("LevelStartInterstitial.default");
    EXPECT_TRUE(show.Result());
}

TEST_F(SondelMediationTest, AnOfflineStartRegistersThePlacementsWhenTheConnectionReturns) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Build();
    Await(ads->PreLoadInitAsync());
    Await(ads->LoadInitAsync());
    EXPECT_FALSE(ads->IsReady());
    EXPECT_FALSE(ads->HasRewardedVideo("RewardVideo.default"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
    // Without offline support the service waits for the login first.
    framework::BaseService::NotifySessionRestored();
    // The loading steps are not called a second time: the two notices alone make the service start
    // and register its placements.
    loop.RunSeconds(2);
    EXPECT_TRUE(ads->IsReady());
    EXPECT_TRUE(ads->HasRewardedVideo("RewardVideo.default"));
    EXPECT_TRUE(Network().BannerOf("InGameBanner.default"));
}

TEST_F(SondelMediationTest, RevenueReachesAnalyticsAndFirebase) {
    // Must precede the start, because the banner's impression is already sent during it.
    framework::analytics::FirebaseAnalyticsWrapper::SetIsInitialized(true);
    Start();
    const auto banner = TrackedOf("custom_ad_impression").at(0);
    EXPECT_EQ(banner["ad_type"], "Banner");
    // 0.35 * 0.001 = 0.00035, the same amount that the Firebase event below carries as text.
    EXPECT_DOUBLE_EQ(banner["revenue"].get<double>(), 0.35 * 0.001);
    EXPECT_EQ(banner["placement"], "default_banner");
    const auto troas = Sink("firebase").at(0);
    EXPECT_EQ(troas["name"], "ad_impression");
    EXPECT_EQ(troas["parameters"], (core::Json{{"ad_platform", "Sondel"}, {"ad_source", "pellum house ads"},
                                               {"ad_unit_name", "default_banner"}, {"ad_format", "banner"},
                                               {"currency", "USD"}, {"value", "0.00035"}}));
}

TEST_F(SondelMediationTest, ThePlaceholderMediationIsReadyButShowsNothing) {
    core::LogCapture capture;
    Start(Mediation::Placeholder);
    EXPECT_TRUE(ads->IsReady());
    EXPECT_TRUE(capture.Contains("Placeholder ad service initialized"));
    // Past the ten seconds, so the first interstitial wait cannot be the reason for the refusal.
    At(10);
    EXPECT_FALSE(ads->ShowInterstitial("LevelStartInterstitial.default", core::Json()).Result());
    EXPECT_FALSE(ads->ShowRewarded("RewardVideo.default", core::Json()).Result());
    ads->ShowBanner();
    EXPECT_TRUE(capture.Contains("Banner will show after PlaceholderAdService  init"));
    EXPECT_TRUE(NetworkRecords("load").empty());
    // The property is kept as JSON text, so the quotation marks belong to the value.
    EXPECT_EQ(analytics->UserProperties().at("mediation_type"), "\"Placeholder\"");
}
