// The local ad network's rewarded ad and app-open card as a player sees them, compared with their
// references (the interstitial and the banner are covered by the ads end-to-end run).
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "services/ads/AdOverlay.h"
#include "support/ImageCompare.h"

using services::ads::AdFormat;
using services::ads::AdOverlay;
using services::ads::AdPlacementSpec;

namespace {
struct AdOverlayRenderTest : testsupport::RenderFixture {};
} // namespace

TEST_F(AdOverlayRenderTest, ARewardedAdCountsDownToItsReward) {
    AdPlacementSpec spec{"RewardVideo.default", AdFormat::Rewarded, "Pellum House Ads", 9.0, 10,
                         "Watch to the end for your reward"};
    AdOverlay::Open(spec, {});
    RunSeconds(3);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::MatchesReference(*image, "ads_rewarded"));
}

TEST_F(AdOverlayRenderTest, AnAppOpenAdIsACardOverTheDimmedGame) {
    AdPlacementSpec spec{"cold_start", AdFormat::AppOpen, "Pellum House Ads", 2.5, 0, "A new daily word is waiting"};
    AdOverlay::Open(spec, {});
    RunFrames(2);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::MatchesReference(*image, "ads_app_open"));
}
