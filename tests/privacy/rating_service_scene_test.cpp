/*
 * Checks when the rating service asks for a review and what it remembers afterwards, with the
 * review store kept in a temporary folder. A test gets a running service from the fixture, passes
 * it a level, and then pumps frames to find and close the store's card. Used thresholds live in
 * PlayerPrefs under a key of the service, so they outlast one service instance. The review store
 * is reached through static calls and is started and stopped around each test.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "privacy/rating/RatingInstaller.h"
#include "privacy/rating/RatingService.h"
#include "services/dialogs/ChoiceDialog.h"
#include "services/review/InAppReview.h"
#include "support/FrameworkServiceFixture.h"
#include "support/TempFolder.h"

using framework::KorvelFrameworkConfigData;
using framework::KorvelFrameworkConfigs;
using framework::rating::RatingService;
using services::review::InAppReview;

namespace {

// The folder is a member, so it exists before the constructor body hands its path to the store,
// and it is destroyed after the destructor body has stopped the store. Moving the start or stop
// elsewhere could leave the store working on a folder that is gone.
struct RatingServiceTest : testsupport::FrameworkServiceFixture {
    test::TempFolder store;
    std::shared_ptr<KorvelFrameworkConfigs> configs = std::make_shared<KorvelFrameworkConfigs>();

    RatingServiceTest() { InAppReview::Start(store.path()); }
    ~RatingServiceTest() override { InAppReview::Stop(); }

    // The configuration goes through the same JSON names that the config data is read from, and it
    // is set before the service is built. Both init phases must run, in this order, before the
    // service reports ready. Calling this again in one test replaces the data in the shared
    // configs object.
    std::unique_ptr<RatingService> Started(std::vector<std::int32_t> thresholds, bool enabled = true) {
        core::Json entry{{"RatingLevelThresholds", thresholds}, {"IsAppRaterEnabled", enabled}};
        configs->SetData(std::make_shared<KorvelFrameworkConfigData>(
            core::FromJson<KorvelFrameworkConfigData>(entry, "KorvelFrameworkConfigData")));
        auto rating = std::make_unique<RatingService>(Adapter(), nullptr, configs);
        Run(rating->PreLoadInitAsync());
        Run(rating->LoadInitAsync());
        EXPECT_TRUE(rating->IsReady());
        return rating;
    }
    // The store's card, if it is up; closed with "Not now".
    bool CloseReviewCard() {
        // Two frames run before the lookup so a requested card can appear, and two after the press
        // so its outcome can reach the service. A false result therefore means that no card came
        // up in that time.
        RunFrames(2);
        auto* card = services::dialogs::ChoiceDialog::Find(InAppReview::kDialogName);
        if (!card) return false;
        // Index 5 is the "Not now" button, and it leaves a 0 in the store's list of ratings.
        card->Press(5);
        RunFrames(2);
        return true;
    }
};

} // namespace

TEST_F(RatingServiceTest, EachThresholdAsksOnceInAscendingOrderOneThresholdPerCall) {
    // The capture has to exist before the service starts, because the first message checked is
    // logged during init.
    core::LogCapture capture;
    auto rating = Started({10, 3});
    // The log keeps the configured order, 10 before 3, although the thresholds are used from the
    // lowest up.
    EXPECT_TRUE(capture.Contains("Rating service initialized — will show at levels [10, 3]"));
    EXPECT_FALSE(rating->OnReadyToShowRating(2));
    EXPECT_FALSE(CloseReviewCard());
    EXPECT_TRUE(rating->OnReadyToShowRating(12)); // 3 first
    EXPECT_TRUE(capture.Contains("Level 12 >= threshold 3, showing native review dialog"));
    EXPECT_TRUE(CloseReviewCard());
    // Level 12 passes both thresholds, yet one call uses up just the 3. That leaves 10 for the
    // next call at the same level.
    EXPECT_EQ(engine::PlayerPrefs::GetString(RatingService::ShownThresholdsKey), "3");
    EXPECT_TRUE(rating->OnReadyToShowRating(12)); // then 10
    EXPECT_TRUE(CloseReviewCard());
    // With 3 and 10 both used, even the largest level finds nothing left to ask for.
    EXPECT_FALSE(rating->OnReadyToShowRating(std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(capture.Contains("[Korvel/KorvelGames.Framework.RatingService]: Android In-App Review flow completed"));
    // One entry for each of the two cards that were closed. The calls that returned false added
    // none.
    EXPECT_EQ(InAppReview::Ratings(), (std::vector<int>{0, 0}));
}

TEST_F(RatingServiceTest, TheStoredThresholdsAndTheLegacyFlagCountAsUsed) {
    struct Case {
        const char* stored;
        int legacy;
        std::vector<std::int32_t> thresholds;
        std::int32_t level;
        bool asks;
    };
    const Case cases[] = {
        {"3,x,10", 0, {3, 10, 20}, 15, false}, // 3 and 10 used, 20 not reached
        {"3,x,10", 0, {3, 10, 20}, 25, true},  // a threshold added later is offered
        {"", 1, {3, 10}, 100, false},          // the older prompt counts for all
        {"", 0, {}, 100, false},               // no thresholds: never
    };
    for (const auto& c : cases) {
        // Both keys are rewritten before each service starts, so what one row records, such as 20
        // in the second row, does not leak into the next. The unreadable "x" in the stored list
        // does not stop 3 and 10 from being recognised.
        engine::PlayerPrefs::SetString(RatingService::ShownThresholdsKey, c.stored);
        engine::PlayerPrefs::SetInt(RatingService::LegacyHasShownKey, c.legacy);
        auto rating = Started(c.thresholds);
        EXPECT_EQ(rating->OnReadyToShowRating(c.level), c.asks) << c.stored << " level " << c.level;
        // The result is ignored because a card is expected for one row only. Closing it here keeps
        // it out of the next pass.
        CloseReviewCard();
    }
}

TEST_F(RatingServiceTest, DisabledItNeverAsksButForceShowStillShowsTheCard) {
    core::LogCapture capture;
    auto rating = Started({3}, false);
    EXPECT_TRUE(capture.Contains("Rating service is disabled in configuration"));
    // Level 50 is well past the threshold 3, so the refusal comes from the switch and not from the
    // level.
    EXPECT_FALSE(rating->OnReadyToShowRating(50));
    rating->ForceShow();
    EXPECT_TRUE(CloseReviewCard());
}

TEST_F(RatingServiceTest, AFailingStoreIsOnlyLoggedAndTheThresholdStaysUsed) {
    core::LogCapture capture;
    auto rating = Started({3});
    InAppReview::SetFault(services::review::ReviewFault::RequestFails);
    // The call returns true before the store has failed: it reports that a prompt was started, not
    // that a card was seen. The failure shows up later, in the log.
    EXPECT_TRUE(rating->OnReadyToShowRating(3));
    RunFrames(3);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Android RequestReviewFlow failed: PlayStoreNotFound"));
    InAppReview::SetFault(services::review::ReviewFault::LaunchFails);
    // Threshold 3 is already used, so the launch failure has to be provoked through the forced
    // path, which does not depend on thresholds.
    rating->ForceShow();
    RunFrames(3);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Android LaunchReviewFlow failed: InternalError"));
    EXPECT_FALSE(rating->OnReadyToShowRating(3));
}

TEST_F(RatingServiceTest, OfflineItWaitsForTheConnectionAndTheInstallerBindsItAsAnAddOn) {
    SetNetwork(false);
    // The service is built by hand because the fixture's helper expects it to be ready, and
    // offline it must not be.
    RatingService rating(Adapter(), nullptr, configs);
    core::LogCapture capture;
    Run(rating.PreLoadInitAsync());
    Run(rating.LoadInitAsync());
    EXPECT_FALSE(rating.IsReady());
    EXPECT_FALSE(rating.OnReadyToShowRating(3));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Skipping initialization in offline mode"));

    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::rating::RatingInstaller::Install(*container);
    auto self = container->Resolve<RatingService>();
    // The interface pointers are compared after a cast from the concrete object, since a base part
    // may sit at another address. Equality shows that one shared instance serves all three
    // bindings.
    EXPECT_EQ(container->Resolve<framework::rating::IRatingProvider>().get(),
              static_cast<framework::rating::IRatingProvider*>(self.get()));
    EXPECT_EQ(container->Resolve<framework::IKorvelFrameworkAddonInitializable>().get(),
              static_cast<framework::IKorvelFrameworkAddonInitializable*>(self.get()));
}
