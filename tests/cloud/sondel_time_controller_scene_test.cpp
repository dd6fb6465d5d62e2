/*
 * Checks a time controller that takes its clock from a session and falls back to the device's
 * clock when the session is not ready. The session's ready flag and both clocks are supplied by
 * the test, so the value of an answer shows where it came from. The asynchronous read waits up to
 * five seconds of game time for the session, which tests pass by running the loop; the synchronous
 * read answers at once.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "cloud/SondelTimeController.h"
#include "core/log/Log.h"
#include "support/FakeSessionProvider.h"
#include "support/SceneFixture.h"

namespace {

using namespace std::chrono;
constexpr const char* kNotReady = "Sondel session is not ready! Returning local time instead.";

// 2026-03-04 05:06:07 UTC, and the device five minutes and a fraction later.
constexpr std::int64_t kSessionSeconds = 1772600767;
// The 300 seconds tell the device's clock from the session's, and the 700 milliseconds show that
// answers are cut to whole seconds: the expected fallback is kSessionSeconds + 300 exactly.
const system_clock::time_point kDeviceNow =
    system_clock::time_point(seconds(kSessionSeconds + 300)) + milliseconds(700);

struct SondelTimeControllerTest : testsupport::SceneFixture {
    std::shared_ptr<testsupport::FakeSessionProvider> session =
        std::make_shared<testsupport::FakeSessionProvider>();
    // Read through the captured this on every call, so a test can move the device's clock after
    // the controller has been built.
    system_clock::time_point deviceNow = kDeviceNow;
    cloud::SondelTimeController controller{session, [] { return kSessionSeconds; },
                                           [this] { return deviceNow; }};
    core::LogCapture log;

    static system_clock::time_point At(std::int64_t unixSeconds) {
        return system_clock::time_point(seconds(unixSeconds));
    }
    // Reads the result directly, so the tests assert that the task has completed before they call
    // it.
    static system_clock::time_point DateOf(const core::Task<std::shared_ptr<foundation::ServerTime>>& task) {
        return task.Result()->ServerDate();
    }
};

TEST_F(SondelTimeControllerTest, AReadySessionAnswersItsClockAtOnceWithoutLogging) {
    session->ready = true;
    auto time = controller.GetServerTime();
    ASSERT_TRUE(time.IsCompleted());
    EXPECT_EQ(DateOf(time), At(kSessionSeconds));
    EXPECT_EQ(time.Result()->localDeltaTime, 0.0f);
    EXPECT_EQ(controller.GetServerTimeSync()->ServerDate(), At(kSessionSeconds));
    EXPECT_FALSE(log.Contains(kNotReady));
}

TEST_F(SondelTimeControllerTest, ASessionReadyWithinFiveSecondsAnswersItsClock) {
    auto time = controller.GetServerTime();
    RunSeconds(3);
    EXPECT_FALSE(time.IsCompleted());
    session->ready = true;
    // One frame is enough: the waiting read looks at the session again on each frame, not just
    // when the limit runs out.
    RunFrames(1);
    ASSERT_TRUE(time.IsCompleted());
    EXPECT_EQ(DateOf(time), At(kSessionSeconds));
    EXPECT_FALSE(log.Contains(kNotReady));
}

TEST_F(SondelTimeControllerTest, ASessionNeverReadyGivesTheDeviceTimeAfterFiveSecondsOfGameTime) {
    auto time = controller.GetServerTime();
    // 4.9 and then 0.2 seconds bracket the limit: still waiting before 5, finished at 5.1.
    RunSeconds(4.9);
    EXPECT_FALSE(time.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(time.IsCompleted());
    EXPECT_EQ(DateOf(time), At(kSessionSeconds + 300)); // the fraction is dropped
    EXPECT_EQ(log.Count(kNotReady), 1u);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, kNotReady));
}

TEST_F(SondelTimeControllerTest, TheLimitCountsScaledTime) {
    // At scale 0 the 20 seconds add nothing to the wait. At scale 2 the following 2.6 seconds
    // count as 5.2, which is past the limit of five.
    loop.clock().setTimeScale(0);
    auto time = controller.GetServerTime();
    RunSeconds(20);
    EXPECT_FALSE(time.IsCompleted());
    loop.clock().setTimeScale(2);
    RunSeconds(2.6);
    EXPECT_TRUE(time.IsCompleted());
}

TEST_F(SondelTimeControllerTest, SyncReadNotReadyLogsAndGivesTheDeviceTime) {
    auto time = controller.GetServerTimeSync();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->ServerDate(), At(kSessionSeconds + 300));
    EXPECT_EQ(log.Count(kNotReady), 1u);
}

TEST_F(SondelTimeControllerTest, ReadsASecondApartDifferByOneWholeSecond) {
    auto first = controller.GetServerTimeSync();
    // Moving the clock must not change the first answer, which holds the time at which it was
    // read.
    deviceNow += seconds(1);
    auto second = controller.GetServerTimeSync();
    EXPECT_EQ(second->ServerDate() - first->ServerDate(), seconds(1));
    EXPECT_EQ(first->ServerDate(), At(kSessionSeconds + 300));
}

// A clock value of 0 from a ready session is passed on as it is, giving 1970, and does not trigger
// the fallback to the device's time. No loop runs here, so the synchronous read must work without
// one.
TEST(SondelTimeControllerNoLoopTest, AClockThatKnowsNoTimeYetGivesTheEpoch) {
    auto session = std::make_shared<testsupport::FakeSessionProvider>();
    session->ready = true;
    cloud::SondelTimeController controller(
        session, [] { return std::int64_t{0}; }, [] { return kDeviceNow; });
    EXPECT_EQ(controller.GetServerTimeSync()->ServerDate(), system_clock::time_point(seconds(0)));
}

} // namespace
