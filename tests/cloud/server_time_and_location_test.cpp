/*
 * Runs the time and location controllers against a local test backend and checks what they fetch,
 * what they hold on to and what they answer when the backend fails. Start launches the server with
 * a fixed clock, key and country; Time and Location read its base URL, so they are called after
 * it. RequestsTo counts what the server received, which tells a held or cached answer from a
 * second fetch.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "cloud/LocationController.h"
#include "cloud/TimeController.h"
#include "cloud/cache/CacheService.h"
#include "core/log/Log.h"
#include "support/SondelBackendFixture.h"

namespace {

using namespace std::chrono;

// 2025-03-14 12:00:00 UTC, the backend's clock; the device runs a week ahead.
constexpr std::int64_t kBackendMs = 1741953600000;
const system_clock::time_point kBackendNow{milliseconds(kBackendMs)};
// The week between the clocks makes the source of an answer plain, since Near accepts a difference
// of less than 30 seconds.
const system_clock::time_point kDeviceNow = kBackendNow + hours(24 * 7);
constexpr const char* kKey = "TESTGEOKEY12345";

struct ServerTimeAndLocationTest : testsupport::SondelBackendFixture {
    ServerTimeAndLocationTest() {
        engine::Paths::SetTemporaryCachePath(folder.path() / "cache");
        engine::Paths::EnsureFolders();
        SetNetwork(true);
    }
    // ASSERT_GT needs a function that returns void, and when it fails it leaves Start alone: the
    // calling test carries on.
    void Start(services::SondelBackendFault fault = services::SondelBackendFault::None) {
        auto options = Options(fault);
        options.clockStartMs = kBackendMs;
        options.geoLocationApiKey = kKey;
        options.geoLocationCountry = "Portugal";
        ASSERT_GT(server.Start(options), 0);
    }
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            if (r.path == path) ++n;
        return n;
    }
    cloud::TimeController Time() {
        return cloud::TimeController(std::make_shared<cloud::TimeController::Settings>(
                                         cloud::TimeController::Settings{server.BaseUrl()}),
                                     nullptr, [] { return kDeviceNow; });
    }
    std::shared_ptr<cloud::LocationController> Location(std::string key = kKey) {
        return std::make_shared<cloud::LocationController>(
            cache, std::make_shared<cloud::LocationController::Settings>(
                       cloud::LocationController::Settings{server.BaseUrl(), std::move(key)}));
    }
    static bool Near(system_clock::time_point a, system_clock::time_point b) {
        return std::chrono::abs(a - b) < seconds(30);
    }
    // Shared by the controllers of one test, so a second controller can answer from what the first
    // one stored.
    std::shared_ptr<cloud::CacheService> cache = std::make_shared<cloud::CacheService>();
    core::LogCapture log;
};

TEST_F(ServerTimeAndLocationTest, TheBackendClockIsFetchedOnceAndThenHeldWithItsDeltaGrowing) {
    Start();
    auto controller = Time();
    // Before the first fetch the synchronous read has nothing to give and returns null; it does
    // not start a request that the test would have to wait for.
    EXPECT_EQ(controller.GetServerTimeSync(), nullptr);
    const auto first = Await(controller.GetServerTime());
    ASSERT_TRUE(first);
    EXPECT_TRUE(Near(first->ServerDate(), kBackendNow));
    // The held answer ages with the frames: after 120 of them its delta is at least 1.9 seconds
    // and its date has moved on, with still one request made.
    loop.RunFrames(120);
    const auto later = Await(controller.GetServerTime());
    EXPECT_EQ(RequestsTo(cloud::TimeController::kPath), 1u);
    EXPECT_GE(later->localDeltaTime, 1.9f);
    EXPECT_GT(later->ServerDate(), first->ServerDate());
    EXPECT_TRUE(controller.GetServerTimeSync());
}

TEST_F(ServerTimeAndLocationTest, AFailedOrMalformedAnswerGivesTheDeviceTimeWithoutHoldingIt) {
    // Each fault gets a server and a controller of its own, so nothing held in the first round can
    // answer in the second.
    for (auto fault : {services::SondelBackendFault::Down, services::SondelBackendFault::Malformed}) {
        Start(fault);
        auto controller = Time();
        const auto answer = Await(controller.GetServerTime());
        ASSERT_TRUE(answer);
        EXPECT_TRUE(Near(answer->ServerDate(), kDeviceNow));
        // The fallback is handed out but not kept, so the device's time does not pass for the
        // backend's later on.
        EXPECT_EQ(controller.GetServerTimeSync(), nullptr);
        server.Stop();
    }
}

TEST_F(ServerTimeAndLocationTest, TheCountryIsLookedUpOnceAndCachedWithoutTheKeyInAnyLog) {
    Start();
    // The temporary controller lives until the end of the full expression, so it is still there
    // while Await runs the lookup.
    const auto found = Await(Location()->GetLocationData());
    EXPECT_EQ(found.Status, "success");
    EXPECT_EQ(found.Country, "Portugal");
    // A new controller answers from the cache.
    const auto cached = Await(Location()->GetLocationData());
    EXPECT_EQ(cached.Country, "Portugal");
    EXPECT_EQ(RequestsTo(cloud::LocationController::kPath), 1u);
    EXPECT_TRUE(log.Contains("Country: Portugal"));
    EXPECT_FALSE(log.Contains(kKey));
}

// If the refusal were cached, the second controller would answer "fail" too. Its success and the
// count of two requests show that it asked again.
TEST_F(ServerTimeAndLocationTest, ARefusedLookupAnswersFailAndLeavesTheCacheEmpty) {
    Start();
    const auto refused = Await(Location("WRONGKEY0000000")->GetLocationData());
    EXPECT_EQ(refused.Status, "fail");
    EXPECT_TRUE(refused.Country.empty());
    const auto found = Await(Location()->GetLocationData());
    EXPECT_EQ(found.Status, "success");
    EXPECT_EQ(RequestsTo(cloud::LocationController::kPath), 2u);
    EXPECT_FALSE(log.Contains("WRONGKEY0000000"));
}

TEST(LocationControllerHost, TheKeyGoesOnlyOverHttpsOrToThisMachine) {
    EXPECT_TRUE(cloud::LocationController::MaySendKeyTo("https://geo.example.com"));
    EXPECT_TRUE(cloud::LocationController::MaySendKeyTo("http://127.0.0.1:8080"));
    EXPECT_FALSE(cloud::LocationController::MaySendKeyTo("http://geo.example.com"));
    // The host begins with the loopback address but is a different name, so comparing the start of
    // the text is not enough.
    EXPECT_FALSE(cloud::LocationController::MaySendKeyTo("http://127.0.0.1.example.com"));
    EXPECT_FALSE(cloud::LocationController::MaySendKeyTo(""));
}

} // namespace
