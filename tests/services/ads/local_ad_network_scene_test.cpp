/*
 * Drives the local ad network through its faults, its ad formats and its catalogue file. A load
 * answers through a callback once simulated time has passed, whereas Present opens an overlay and
 * reports through a set of callbacks. The tests move time on with RunSeconds and look up named
 * scene objects to see what the player could press. The fault set on the network decides whether
 * loading or showing fails, so it has to be set before the call it should affect.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/ads/LocalAdNetwork.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using services::ads::AdFormat;
using services::ads::AdLoadResult;
using services::ads::AdNetworkCatalogue;
using services::ads::AdNetworkFault;
using services::ads::LocalAdNetwork;

namespace {

struct LocalAdNetworkTest : testsupport::SceneFixture {
    LocalAdNetwork& network = LocalAdNetwork::Current();
    test::TempFolder folder;

    // The callback writes to a local variable, so the answer has to arrive before this function
    // returns. That is why it waits 9 seconds under the slow fault and 1 second otherwise. An
    // empty result means that no answer came in that time.
    std::optional<AdLoadResult> Load(const std::string& placement, bool normalized = false) {
        std::optional<AdLoadResult> answer;
        network.Load(placement, normalized, [&](AdLoadResult r) { answer = r; });
        RunSeconds(network.Fault() == AdNetworkFault::Slow ? 9 : 1);
        return answer;
    }
    engine::GameObject* Find(const std::string& name) {
        // Inactive objects are passed over, so a button that exists but is still hidden counts as
        // not found.
        for (auto* go : engine::World::Current().LiveObjects())
            if (go->name() == name && go->activeInHierarchy()) return go;
        return nullptr;
    }
};

} // namespace

TEST_F(LocalAdNetworkTest, LoadsFillOrFailByFaultAndPlacement) {
    struct Case {
        AdNetworkFault fault;
        const char* placement;
        bool normalized;
        bool filled;
        const char* error;
    };
    // The error fault still fills, because it only strikes when an ad is shown. The no-fill fault
    // refuses even a listed placement. An unlisted name fails unless it is asked for as
    // normalized.
    const Case cases[] = {
        {AdNetworkFault::None, "LevelStartInterstitial.default", false, true, ""},
        {AdNetworkFault::Slow, "RewardVideo.default", false, true, ""},
        {AdNetworkFault::Error, "RewardVideo.default", false, true, ""},
        {AdNetworkFault::NoFill, "InGameBanner.default", false, false, "no fill"},
        {AdNetworkFault::None, "Unknown.placement", false, false, "unknown placement"},
        {AdNetworkFault::None, "Portfolio.any", true, true, ""},
    };
    for (const auto& c : cases) {
        network.SetFault(c.fault);
        const auto answer = Load(c.placement, c.normalized);
        ASSERT_TRUE(answer) << c.placement;
        EXPECT_EQ(answer->filled, c.filled) << c.placement;
        EXPECT_EQ(answer->error, c.error) << c.placement;
    }
    // A slow fill is not there after the usual load time.
    network.SetFault(AdNetworkFault::Slow);
    std::optional<AdLoadResult> slow;
    network.Load("RewardVideo.default", false, [&](AdLoadResult r) { slow = r; });
    RunSeconds(2);
    EXPECT_FALSE(slow);
}

TEST_F(LocalAdNetworkTest, AnInterstitialMayBeClosedOnlyAfterItsCountdown) {
    int impressions = 0;
    std::optional<bool> closed;
    // The callbacks are given by position: the first reports an impression, the third a reward,
    // and the last a close with whether the reward was earned. The impression is counted before
    // any frame has run.
    ASSERT_TRUE(network.Present("LevelStartInterstitial.default", false,
                                {[&] { ++impressions; }, nullptr, nullptr, [&](bool earned) { closed = earned; }}));
    EXPECT_EQ(impressions, 1);
    auto* overlay = network.OverlayOf("LevelStartInterstitial.default");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(Find("Close"));
    // The two steps stop at 4.9 and 5.1 seconds, just before and just after the countdown ends.
    RunSeconds(4.9);
    EXPECT_FALSE(Find("Close"));
    RunSeconds(0.2);
    ASSERT_TRUE(Find("Close"));
    EXPECT_FALSE(closed);
    overlay->Close();
    // Comparing with false needs a value to be there, so this proves that the close was reported
    // and nothing was earned. The check before the close asks only whether the optional is still
    // empty.
    EXPECT_EQ(closed, false);
    RunFrames(1);
    EXPECT_FALSE(network.OverlayOf("LevelStartInterstitial.default"));
    std::vector<std::string> kinds;
    for (const auto& r : network.Records().Records()) kinds.push_back(r["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"show", "impression", "close"}));
}

TEST_F(LocalAdNetworkTest, ARewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    // The ad lasts 10 seconds, so 3.0 is an early exit and 10.5 is a full view. One comparison
    // with 10 gives the expected answer for both.
    for (double watched : {3.0, 10.5}) {
        bool rewarded = false;
        std::optional<bool> closed;
        network.Present("RewardVideo.default", false,
                        {nullptr, nullptr, [&] { rewarded = true; }, [&](bool earned) { closed = earned; }});
        ASSERT_TRUE(Find("Close")); // closable at once, forfeiting the reward
        RunSeconds(watched);
        network.OverlayOf("RewardVideo.default")->Close();
        EXPECT_EQ(rewarded, watched > 10) << watched;
        EXPECT_EQ(closed, watched > 10) << watched;
        // The closed overlay needs a frame to go away before the same placement is shown again.
        RunFrames(1);
    }
}

TEST_F(LocalAdNetworkTest, TheErrorFaultShowsNothingAndABannerRefreshesUntilDismissed) {
    network.SetFault(AdNetworkFault::Error);
    EXPECT_FALSE(network.Present("LevelStartInterstitial.default", false, {}));
    EXPECT_FALSE(network.OverlayOf("LevelStartInterstitial.default"));
    network.SetFault(AdNetworkFault::None);
    int impressions = 0;
    std::optional<bool> closed;
    network.Present("InGameBanner.default", false, {[&] { ++impressions; }, nullptr, nullptr, [&](bool e) { closed = e; }});
    ASSERT_TRUE(Find("Strip"));
    // The banner counts once when shown and again at each refresh. Three impressions within 61
    // seconds fit a refresh every 30 seconds: at 0, 30 and 60.
    RunSeconds(61);
    EXPECT_EQ(impressions, 3);
    network.Dismiss("InGameBanner.default");
    RunFrames(1);
    EXPECT_FALSE(Find("Strip"));
    EXPECT_FALSE(closed); // a banner taken away is no close
}

TEST_F(LocalAdNetworkTest, TheCatalogueIsReadFromItsFileAndAnUnreadableOneKeepsTheBuiltInList) {
    const auto file = folder.path() / "network.json";
    {
        // The inner block closes the stream, which flushes the text to disk before the catalogue
        // is read.
        std::ofstream out(file);
        out << R"({"loadSeconds": 2, "placements": [{"id": "X.banner", "format": "banner", "ecpm": 1.5}]})";
    }
    auto catalogue = AdNetworkCatalogue::Load(file);
    EXPECT_DOUBLE_EQ(catalogue.loadSeconds, 2);
    ASSERT_EQ(catalogue.placements.size(), 1u);
    EXPECT_EQ(catalogue.Find("X.banner", false)->format, AdFormat::Banner);
    // A normalized lookup of an unlisted name yields a portfolio entry, while a plain lookup of
    // the same name yields nothing.
    EXPECT_EQ(catalogue.Find("Y", true)->format, AdFormat::Portfolio);
    EXPECT_FALSE(catalogue.Find("Y", false));
    {
        std::ofstream out(file);
        // The text breaks off inside an array, so it cannot be parsed. The built-in list must then
        // replace the one read before, and the log capture is opened first so that it sees the
        // warning.
        out << "[1, 2";
    }
    core::LogCapture capture;
    catalogue = AdNetworkCatalogue::Load(file);
    EXPECT_EQ(catalogue.placements.size(), AdNetworkCatalogue::BuiltIn().placements.size());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "the built-in one stands"));
    // The game's own list parses whole.
    const auto shipped = AdNetworkCatalogue::Load(std::filesystem::path(PELLUM_CONTENT_DIR) / "ads" / "network.json");
    EXPECT_TRUE(shipped.Find("LevelStartInterstitial.NewLine", false));
    EXPECT_EQ(shipped.Find("cold_start", false)->format, AdFormat::AppOpen);
}

TEST(AdNetworkFaultTest, TheCommandLineNamesParseBack) {
    for (auto fault : {AdNetworkFault::None, AdNetworkFault::NoFill, AdNetworkFault::Error, AdNetworkFault::Slow})
        EXPECT_EQ(services::ads::ParseAdNetworkFault(services::ads::ToString(fault)), fault);
    // Names must match exactly: the name written for the no-fill fault parses back in the loop
    // above, so it is not this spelling.
    EXPECT_FALSE(services::ads::ParseAdNetworkFault("nofill"));
}
