#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "privacy/PrivacyInstaller.h"
#include "privacy/PrivacyService.h"
#include "privacy/rating/RatingInstaller.h"
#include "privacy/rating/RatingService.h"
#include "support/FrameworkServiceFixture.h"

using framework::BaseService;
using framework::privacy::PrivacyService;
using framework::privacy::TrackingAuthorizationStatus;
using framework::rating::RatingService;

namespace {

struct PrivacyServiceTest : testsupport::FrameworkServiceFixture {
    PrivacyService privacy{Adapter()};
    RatingService rating{Adapter()};

    void Start(BaseService& service) {
        Run(service.PreLoadInitAsync());
        Run(service.LoadInitAsync());
    }
};

} // namespace

TEST_F(PrivacyServiceTest, OnlineBothStartInLoadAndAnswerAsADeviceWithoutConsentDialogs) {
    core::LogCapture capture;
    Start(privacy);
    Start(rating);
    EXPECT_TRUE(privacy.IsReady());
    EXPECT_TRUE(rating.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/PrivacyService]: Starting privacy service initialization"));
    EXPECT_TRUE(capture.Contains("[Korvel/PrivacyService]: Privacy service initialization completed"));
    EXPECT_TRUE(
        capture.Contains("[Korvel/KorvelGames.Framework.RatingService]: Initializing rating service"));

    EXPECT_EQ(privacy.GetTrackingStatus(), TrackingAuthorizationStatus::Authorized);
    EXPECT_FALSE(privacy.IsOptionsDialogRequired());
    EXPECT_FALSE(rating.OnReadyToShowRating(3));
    EXPECT_FALSE(rating.OnReadyToShowRating(std::numeric_limits<std::int32_t>::max()));
}

TEST_F(PrivacyServiceTest, OfflineNeitherStartsAndEachWarnsInItsOwnWords) {
    SetNetwork(false);
    core::LogCapture capture;
    Start(privacy);
    Start(rating);
    EXPECT_FALSE(privacy.IsReady());
    EXPECT_FALSE(rating.IsReady());
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning,
                         "[Korvel/PrivacyService]: Skipping privacy initialization (offline & unsupported)"));
    // Privacy has its own Load and never runs the base one; rating runs the base one first.
    EXPECT_FALSE(capture.Contains("[Korvel/PrivacyService]: Skipping LoadInit"));
    EXPECT_TRUE(capture.Contains(
        "[Korvel/KorvelGames.Framework.RatingService]: Skipping LoadInit (offline & unsupported)"));
    EXPECT_TRUE(capture.Contains(
        core::LogSeverity::Warning,
        "[Korvel/KorvelGames.Framework.RatingService]: Skipping initialization in offline mode"));
    EXPECT_FALSE(capture.Contains("Starting privacy service initialization"));
    EXPECT_FALSE(capture.Contains("Initializing rating service"));
}

TEST_F(PrivacyServiceTest, BothWaitForTheSessionThenRestartTheirStartUp) {
    Start(privacy);
    Start(rating);
    core::LogCapture capture;
    LoseConnection();
    ReturnConnection();
    RunSeconds(5);
    EXPECT_FALSE(capture.Contains("reinitializing privacy services"));
    EXPECT_FALSE(capture.Contains("reloading rating service"));
    BaseService::NotifySessionRestored();
    RunFrames(1);
    EXPECT_EQ(capture.Count(
                  "[Korvel/PrivacyService]: Network connection restored, reinitializing privacy services"),
              1u);
    EXPECT_EQ(
        capture.Count("[Korvel/KorvelGames.Framework.RatingService]: Connection restored, reloading rating "
                      "service"),
        1u);
    // Privacy runs its whole start-up again; both end ready.
    EXPECT_EQ(capture.Count("Starting privacy service initialization"), 1u);
    EXPECT_TRUE(privacy.IsReady());
    EXPECT_TRUE(rating.IsReady());
}

TEST_F(PrivacyServiceTest, AnOfflineStartBecomesReadyWhenTheConnectionReturns) {
    SetNetwork(false);
    Start(privacy);
    Start(rating);
    ReturnConnection();
    RunSeconds(BaseService::SessionWaitTimeoutSeconds + 1);
    EXPECT_TRUE(privacy.IsReady());
    EXPECT_TRUE(rating.IsReady());
}

TEST_F(PrivacyServiceTest, DisposeTwiceIsSafeAndLogsEachTime) {
    Start(privacy);
    Start(rating);
    core::LogCapture capture;
    privacy.Dispose();
    privacy.Dispose();
    rating.Dispose();
    rating.Dispose();
    EXPECT_FALSE(privacy.IsReady());
    EXPECT_FALSE(rating.IsReady());
    EXPECT_EQ(capture.Count("Disposing privacy service and all sub-services"), 2u);
    EXPECT_EQ(capture.Count("Privacy service disposed successfully"), 2u);
    EXPECT_EQ(capture.Count("Rating service disposed"), 2u);
    LoseConnection(); // unsubscribed: nothing happens
    EXPECT_FALSE(privacy.IsOfflineMode());
    EXPECT_FALSE(rating.IsOfflineMode());
}

TEST_F(PrivacyServiceTest, TheInstallersBindOneServiceEachAndTheRatingStepNameIsTheBareClassName) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::rating::RatingInstaller::Install(*container);
    framework::privacy::PrivacyInstaller::Install(*container);
    auto privacyService = container->Resolve<PrivacyService>();
    EXPECT_EQ(container->Resolve<framework::privacy::IPrivacyProvider>().get(),
              static_cast<framework::privacy::IPrivacyProvider*>(privacyService.get()));
    EXPECT_EQ(container->Resolve<framework::IPrivacyInitializer>().get(),
              static_cast<framework::IPrivacyInitializer*>(privacyService.get()));
    auto ratingService = container->Resolve<RatingService>();
    EXPECT_EQ(container->Resolve<framework::rating::IRatingProvider>().get(),
              static_cast<framework::rating::IRatingProvider*>(ratingService.get()));
    // Of the two, only rating is an add-on step.
    auto addons = container->ResolveAll<framework::IKorvelFrameworkAddonInitializable>();
    ASSERT_EQ(addons.size(), 1u);
    const std::string name = core::TypeName(typeid(*addons[0]));
    EXPECT_EQ(name.substr(name.rfind(':') + 1), RatingService::TypeName);
    EXPECT_EQ(container->ResolveAll<framework::IKorvelFrameworkDisposable>().size(), 2u);
}
