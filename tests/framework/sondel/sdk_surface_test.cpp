/*
 * Exercises the SDK's start-up, analytics log, ad placements and tracking permission through their
 * public calls, with the fixture supplying sessions, a local backend and a frame loop. Work that
 * is due later happens while a test runs frames, seconds or a wait on that loop, so an expectation
 * on either side of such a call pins down when something happens. Analytics events go from Log to
 * a pending list, then to a file under DataPath, and leave the list when a logged-in session
 * delivers them. Ad placements report each step through a state handler, whose record is compared
 * as a whole.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/scene/World.h"
#include "framework/sondel/Ads.h"
#include "framework/sondel/Analytics.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/SondelSDK.h"
#include "framework/sondel/TrackingAuthorization.h"
#include "services/ads/LocalAdNetwork.h"
#include "support/SondelBackendFixture.h"

using Sondel::Ads;
using Sondel::Analytics;
using Sondel::TrackingAuthorization;

namespace {
struct SdkSurfaceTest : testsupport::SondelBackendFixture {};
} // namespace

TEST_F(SdkSurfaceTest, InitializeIsImmediateAndMakesTheDataFolderOwnerOnly) {
    EXPECT_FALSE(Sondel::SondelSDK::Initialized());
    Sondel::SondelSDK::Initialize();
    EXPECT_TRUE(Sondel::SondelSDK::Initialized());
    // Octal mode: the owner may read, write and enter the folder, and group and others get
    // nothing.
    EXPECT_EQ(test::ModeOf(Sondel::SondelSDK::DataPath()), 0700u);
    Sondel::SondelSDK::Initialize(); // again, after a restart
    EXPECT_TRUE(Sondel::SondelSDK::DeviceInfoReady());
}

TEST_F(SdkSurfaceTest, AnalyticsEventsArePersistedAndReachTheBackendOnceLoggedIn) {
    StartServer();
    auto session = NewSession();
    {
        // The block ends this instance before the next one is built, so the two pending events
        // seen later must have come from the file.
        Analytics analytics(session);
        analytics.Log("level_start", std::vector<std::pair<std::string, core::Json>>{{"level", 3}});
        // This arrives under another name: the backend sees "attribution_info", with
        // "tutorial_done" as its "event" parameter.
        analytics.LogPostInstallEvent("tutorial_done");
        loop.RunFrames(2);
        // Not logged in: the events wait in the persisted log.
        EXPECT_EQ(analytics.PendingCount(), 2u);
        EXPECT_TRUE(engine::Files::IsFile(Sondel::SondelSDK::DataPath() / Analytics::FileName));
    }
    ASSERT_TRUE(Await(session->RegisterPlayerAsync()).IsSuccessful());
    Analytics analytics(session); // reads the log back
    EXPECT_EQ(analytics.PendingCount(), 2u);
    // Called without naming an instance, yet the event joins the same delivery and lands behind
    // the two read back, which makes three.
    Analytics::LogStatic("screen", core::Json{{"name", "home"}});
    // An event leaves the pending count when it has been delivered, so the server's list is
    // complete once this reaches zero.
    RunUntil([&] { return analytics.PendingCount() == 0; });
    auto events = server.ReceivedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["parameters"]["level"], 3);
    EXPECT_EQ(events[1]["name"], "attribution_info");
    EXPECT_EQ(events[1]["parameters"]["event"], "tutorial_done");
    EXPECT_EQ(events[2]["name"], "screen");
}

TEST_F(SdkSurfaceTest, GoingToTheBackgroundWritesTheEventLogAtOnce) {
    Sondel::SondelSDK::Initialize(); // the SDK hears the app's pause once it is initialized
    auto session = NewSession();
    Analytics analytics(session);
    analytics.Log("before_pause");
    const auto file = Sondel::SondelSDK::DataPath() / Analytics::FileName;
    EXPECT_FALSE(engine::Files::IsFile(file)); // written at the end of the frame...
    engine::Application::RaisePause(true);     // ...or now
    auto text = engine::Files::ReadText(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("before_pause"), std::string::npos);
    // Player events are readable and writable by the owner alone.
    EXPECT_EQ(test::ModeOf(file), 0600u);

    // The log's folder taken away while the game runs is made again, closed to others.
    ASSERT_TRUE(engine::Files::DeleteRecursive(Sondel::SondelSDK::DataPath()));
    analytics.Log("after_removal");
    engine::Application::RaisePause(true);
    text = engine::Files::ReadText(file);
    ASSERT_TRUE(text.has_value());
    // No login takes place in this test, so the first event is still pending. The second pause
    // must write out the whole pending list, not just what was logged since the first one.
    EXPECT_NE(text->find("before_pause"), std::string::npos);
    EXPECT_NE(text->find("after_removal"), std::string::npos);
    EXPECT_EQ(test::ModeOf(Sondel::SondelSDK::DataPath()), 0700u);
}

TEST_F(SdkSurfaceTest, EventsThatCouldNotBeSentStay) {
    StartServer();
    auto session = NewSession();
    ASSERT_TRUE(Await(session->RegisterPlayerAsync()).IsSuccessful());
    // Set after the login, because registering needs a backend that answers.
    server.SetFault(services::SondelBackendFault::Down);
    Analytics analytics(session);
    analytics.Log("a");
    loop.RunFrames(2);
    // A failed delivery is reported as false, not thrown, and the event keeps its place for the
    // next attempt.
    EXPECT_FALSE(Await(analytics.Flush()));
    EXPECT_EQ(analytics.PendingCount(), 1u);
    server.SetFault(services::SondelBackendFault::None);
    EXPECT_TRUE(Await(analytics.Flush()));
    // Exactly one: the failed attempt neither lost the event nor caused it to be delivered twice.
    EXPECT_EQ(server.ReceivedEvents().size(), 1u);
}

TEST_F(SdkSurfaceTest, PlacementsAreAddedOnceAndFollowTheirStates) {
    engine::World world{loop}; // where the ads go on screen
    Ads ads(NewSession());
    std::vector<std::pair<std::string, Ads::State>> changes;
    // Attached before the first placement, so that the list also catches the earliest change.
    ads.SetStateChangedHandler([&](const std::string& p, Ads::State s) { changes.emplace_back(p, s); });
    try {
        ads.AddPlacement("");
        ADD_FAILURE() << "no exception";
    } catch (const Sondel::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "placement");
        EXPECT_NE(std::string(e.what()).find("Placement identifier cannot be null or empty"), std::string::npos);
    }
    ads.AddPlacementNormalized("Portfolio.cross", 0, 0.9f, 1, 0.1f);
    const auto* first = ads.GetController("Portfolio.cross");
    // Adding a known identifier again changes nothing. The controller keeps its address and its
    // normalized position, although this call gives no position.
    ads.AddPlacement("Portfolio.cross");
    EXPECT_EQ(ads.GetController("Portfolio.cross"), first);
    EXPECT_TRUE(first->normalized);
    EXPECT_FLOAT_EQ(first->y, 0.9f);

    ads.AddPlacement("LevelStartInterstitial.default");
    // Showing too early is an ordinary refusal, told by the return value. An identifier that was
    // never added throws instead.
    EXPECT_FALSE(ads.Show("LevelStartInterstitial.default")); // not loaded yet
    loop.RunSeconds(1);
    EXPECT_EQ(ads.GetState("LevelStartInterstitial.default"), Ads::State::Ready);
    EXPECT_TRUE(ads.Show("LevelStartInterstitial.default"));
    EXPECT_EQ(ads.GetState("LevelStartInterstitial.default"), Ads::State::Shown);
    ads.Hide("LevelStartInterstitial.default"); // closes the ad as the player would
    loop.RunFrames(1);
    EXPECT_EQ(ads.GetState("LevelStartInterstitial.default"), Ads::State::Hidden);
    // A closed ad loads its successor by itself: Hidden turns into Ready with no further call from
    // the game.
    loop.RunSeconds(1);
    EXPECT_EQ(ads.GetState("LevelStartInterstitial.default"), Ads::State::Ready);
    // A placement never added is the caller's mistake.
    for (auto call : {+[](Ads& a) { a.Show("never.added"); }, +[](Ads& a) { a.Hide("never.added"); },
                      +[](Ads& a) { a.GetState("never.added"); }}) {
        try {
            call(ads);
            ADD_FAILURE() << "no exception";
        } catch (const Sondel::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("never.added is not a valid placement identifier"),
                      std::string::npos);
        }
    }
    // Five changes in order. The repeated AddPlacement, the refused Show and the calls that threw
    // add no entry.
    const std::vector<std::pair<std::string, Ads::State>> expected{
        {"Portfolio.cross", Ads::State::Ready},
        {"LevelStartInterstitial.default", Ads::State::Ready},
        {"LevelStartInterstitial.default", Ads::State::Shown},
        {"LevelStartInterstitial.default", Ads::State::Hidden},
        {"LevelStartInterstitial.default", Ads::State::Ready}};
    EXPECT_EQ(changes, expected);
}

TEST_F(SdkSurfaceTest, TrackingIsAuthorizedOnTheNextFrameUnlessDisposed) {
    TrackingAuthorization tracking;
    EXPECT_EQ(tracking.GetStatus(), TrackingAuthorization::Status::Authorized);
    int answers = 0;
    tracking.RequestAuthorization([&](TrackingAuthorization::Status s) {
        EXPECT_EQ(s, TrackingAuthorization::Status::Authorized);
        ++answers;
    });
    // The answer must not arrive inside the request itself, even though the status is already
    // known.
    EXPECT_EQ(answers, 0);
    loop.RunFrames(1);
    EXPECT_EQ(answers, 1);
    tracking.RequestAuthorization([&](TrackingAuthorization::Status) { ++answers; });
    // Disposing drops the request made just before it, so the count stays at 1 through the two
    // frames that follow.
    tracking.Dispose();
    loop.RunFrames(2);
    EXPECT_EQ(answers, 1);
}
