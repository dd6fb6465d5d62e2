/*
 * Runs the ad handler, created directly and without ad units, through its life cycle and its
 * answers. A start is a pre-load step followed by a load step; offline the start-up is skipped and
 * runs later, once the connection is back and the wait for the session is over. Shows without a
 * unit are refused at once with false, while the tester switches turn interstitial and rewarded
 * calls into true. The last test builds the handler through the installer instead and checks that
 * its interfaces lead to one object.
 */
#include <gtest/gtest.h>

#include "ads/AdServiceInstaller.h"
#include "ads/SondelAdsSdkHandler.h"
#include "core/di/DiContainer.h"
#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "framework/data/KorvelFrameworkData.h"
#include "support/FrameworkServiceFixture.h"

using framework::BaseService;
using framework::KorvelFrameworkData;
using framework::ads::AdService;
using framework::ads::AppOpenAdDisplayConditions;
using framework::ads::SondelAdsSdkHandler;

namespace {

struct AdServiceTest : testsupport::FrameworkServiceFixture {
    SondelAdsSdkHandler ads{Adapter()};

    void Start() {
        Run(ads.PreLoadInitAsync());
        Run(ads.LoadInitAsync());
    }
    bool Shown(core::Task<bool> task) {
        EXPECT_TRUE(task.IsCompleted()); // every refusal answers at once
        // Completion is tested first, so the result of an unfinished task is not read and the
        // helper returns false instead.
        return task.IsCompleted() && task.Result();
    }
};

} // namespace

TEST_F(AdServiceTest, AnOnlineStartInitializesTheSdkSide) {
    core::LogCapture capture;
    Start();
    EXPECT_TRUE(ads.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/AdService]: Initializing AdService"));
    EXPECT_TRUE(capture.Contains("[Korvel/AdService]: Sdk Initialized"));
    // A second Load of a ready service does nothing.
    capture.Clear();
    Run(ads.LoadInitAsync());
    EXPECT_FALSE(capture.Contains("Initializing AdService"));
}

TEST_F(AdServiceTest, AnOfflineStartWarnsAndSkipsTheStartUpUntilTheConnectionReturns) {
    SetNetwork(false);
    core::LogCapture capture;
    Start();
    EXPECT_FALSE(ads.IsReady());
    EXPECT_EQ(capture.Count(
                  "[Korvel/AdService]: Ad service initialized in offline mode - ads will not be available "
                  "until connection is restored"),
              1u);
    EXPECT_TRUE(capture.Contains("[Korvel/AdService]: Skipping LoadInit (offline & unsupported)"));
    EXPECT_TRUE(capture.Contains("[Korvel/AdService]: Skipping ad service initialization in offline mode"));
    // One capture covers the whole test, so this check has to stand before the connection returns
    // and the same text is logged.
    EXPECT_FALSE(capture.Contains("Initializing AdService"));

    ReturnConnection();
    // No session notice is sent here: the handler waits for it until its time-out and then starts
    // anyway. The extra second lets that limit pass.
    RunSeconds(BaseService::SessionWaitTimeoutSeconds + 1); // at most the session wait
    EXPECT_TRUE(capture.Contains("[Korvel/AdService]: Connection restored. Reloading ad service"));
    EXPECT_TRUE(capture.Contains("Initializing AdService"));
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(AdServiceTest, ALostConnectionRestartsOnlyAfterTheSessionIsBack) {
    Start();
    core::LogCapture capture;
    LoseConnection();
    ReturnConnection();
    // Two seconds online are not enough on their own, because the handler is still waiting for the
    // session. The session notice then brings exactly one reload within a frame.
    RunSeconds(2);
    EXPECT_FALSE(capture.Contains("Connection restored. Reloading ad service"));
    BaseService::NotifySessionRestored();
    RunFrames(1);
    EXPECT_EQ(capture.Count("Connection restored. Reloading ad service"), 1u);
}

TEST_F(AdServiceTest, DisposeTwiceIsSafeAndANewRunListensToPremiumAgain) {
    Start();
    int bannerFailed = 0;
    // Added once and kept through Dispose: the second run reaches this same listener without a new
    // Add.
    ads.OnBannerFailed().Add([&] { ++bannerFailed; }).Forget();
    // Raises only the event, without setting the premium flag; the handler answers it by reporting
    // the banner as failed.
    KorvelFrameworkData::OnPremiumEnabled.Invoke();
    EXPECT_EQ(bannerFailed, 1);

    ads.Dispose();
    ads.Dispose();
    EXPECT_FALSE(ads.IsReady());
    KorvelFrameworkData::OnPremiumEnabled.Invoke();
    EXPECT_EQ(bannerFailed, 1); // disposed: not listening

    Start();
    EXPECT_TRUE(ads.IsReady());
    KorvelFrameworkData::OnPremiumEnabled.Invoke();
    // 2 and not 3: the new run listens once, and nothing of the disposed run still does.
    EXPECT_EQ(bannerFailed, 2);
}

TEST_F(AdServiceTest, WithoutAdUnitsEveryShowIsRefusedAtOnceUnlessATesterSkipsIt) {
    Start();
    std::vector<bool> interstitials, rewarded, appOpens;
    ads.OnInterstitialShown().Add([&](bool s) { interstitials.push_back(s); }).Forget();
    ads.OnRewardedShown().Add([&](bool s) { rewarded.push_back(s); }).Forget();
    ads.OnAppOpenShown().Add([&](bool s) { appOpens.push_back(s); }).Forget();
    core::LogCapture capture;

    EXPECT_FALSE(Shown(ads.ShowInterstitial("LevelStartInterstitial.GameSceneReload", nullptr)));
    EXPECT_FALSE(Shown(ads.ShowRewarded("RewardVideo.SecondChance", nullptr)));
    EXPECT_FALSE(
        Shown(ads.ShowAppOpen(AppOpenAdDisplayConditions::Placement::SoftLaunch, "soft_launch", nullptr)));
    EXPECT_TRUE(capture.Contains("[Korvel/SondelAdsSdkHandler]: No registered interstitial ad unit."));
    EXPECT_TRUE(capture.Contains("[Korvel/SondelAdsSdkHandler]: No registered rewarded video ad unit."));
    // These queries raise no shown event, which is why the lists below hold only the answers to
    // Show calls.
    EXPECT_FALSE(ads.CanShowInterstitial("LevelStartInterstitial.LevelComplete"));
    EXPECT_FALSE(ads.WillShowAppOpen(AppOpenAdDisplayConditions::Placement::ColdStart));
    EXPECT_FALSE(ads.CanShowAppOpen(AppOpenAdDisplayConditions::Placement::ColdStart, "cold_start"));
    EXPECT_FALSE(ads.HasRewardedVideo("RewardVideo.SecondChance"));

    bool started = false;
    std::vector<bool> portfolio;
    ads.ShowPortfolio(
        "portfolio", [&](bool s) { portfolio.push_back(s); }, [&] { started = true; }, nullptr);
    EXPECT_EQ(portfolio, std::vector<bool>{false});
    EXPECT_FALSE(started);
    float height = 0;
    EXPECT_FALSE(ads.TryGetBannerHeight(height, true));
    // The height is overwritten with -1 on failure, so the 0 set before the call does not survive.
    EXPECT_FLOAT_EQ(height, -1.0f);

    // The units are still missing, yet the answers change to true, and the events record it after
    // the earlier false. App opens keep their single refusal.
    ads.SetIsInterstitialSkipped(true);
    ads.SetIsRewardedSkipped(true);
    EXPECT_TRUE(Shown(ads.ShowInterstitial("LevelStartInterstitial.LevelComplete", nullptr)));
    EXPECT_TRUE(Shown(ads.ShowRewarded("RewardVideo.SecondChance", nullptr)));
    EXPECT_EQ(interstitials, (std::vector<bool>{false, true}));
    EXPECT_EQ(rewarded, (std::vector<bool>{false, true}));
    EXPECT_EQ(appOpens, std::vector<bool>{false});
}

TEST_F(AdServiceTest, APremiumPlayerGetsNoInterstitialOrAppOpenButRewardedStillAnswers) {
    Start();
    KorvelFrameworkData::SetIsPremium(true);
    core::LogCapture capture;
    EXPECT_FALSE(Shown(ads.ShowInterstitial("LevelStartInterstitial.LevelComplete", nullptr)));
    EXPECT_FALSE(
        Shown(ads.ShowAppOpen(AppOpenAdDisplayConditions::Placement::ColdStart, "cold_start", nullptr)));
    ads.ShowBanner();
    EXPECT_TRUE(capture.Contains("User is premium, not displaying interstitial"));
    EXPECT_TRUE(capture.Contains("User is premium, not displaying app open"));
    EXPECT_TRUE(capture.Contains("User is premium, not displaying banner"));
    // With no rewarded unit the call would be refused anyway, so the switch is needed to show that
    // premium does not stand in its way.
    ads.SetIsRewardedSkipped(true);
    EXPECT_TRUE(Shown(ads.ShowRewarded("RewardVideo.RewardMultiplier", nullptr)));
}

TEST_F(AdServiceTest, TheInstallerBindsOneHandlerAndItsStepNameIsTheBareClassName) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::ads::AdServiceInstaller::Install(*container);
    auto service = container->Resolve<AdService>();
    // An object may have a different address under each of its interfaces, so the handler is cast
    // to the same interface before the pointers are compared.
    EXPECT_EQ(container->Resolve<framework::ads::IAdProvider>().get(),
              static_cast<framework::ads::IAdProvider*>(service.get()));
    auto addon = container->Resolve<framework::IKorvelFrameworkAddonInitializable>();
    EXPECT_EQ(addon.get(), static_cast<framework::IKorvelFrameworkAddonInitializable*>(service.get()));
    EXPECT_EQ(container->Resolve<framework::IKorvelFrameworkDisposable>().get(),
              static_cast<framework::IKorvelFrameworkDisposable*>(service.get()));
    const std::string name = core::TypeName(typeid(*addon));
    // Keeps what follows the last colon of the qualified name. Without a colon rfind gives npos,
    // and npos + 1 wraps to 0, which keeps the whole name.
    EXPECT_EQ(name.substr(name.rfind(':') + 1), SondelAdsSdkHandler::TypeName);
    EXPECT_STREQ(service->TAG(), "SondelAdsSdkHandler");
}
