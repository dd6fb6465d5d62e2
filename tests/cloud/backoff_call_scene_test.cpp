/*
 * Checks a retry helper that calls a callback after a growing series of waits until the callback
 * succeeds, and that keeps running retries in a map by name. A recorder notes the game time of its
 * calls, so the tests can compare whole schedules after running simulated seconds. The entry in
 * the map is removed on success or cancellation, and a new retry under the same name takes the old
 * one's place.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/BackoffCall.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "support/SceneFixture.h"

namespace {

// A callback that records the game time of each call and fails until `failures` calls are used up.
struct Recorder {
    engine::FrameLoop* loop = nullptr;
    int failures = 0;
    std::vector<double> callTimes;

    // The returned callback holds a pointer to this recorder, so the recorder must stay where it
    // is and outlive the retry.
    cloud::BackoffCall::Callback Callback() {
        return [this]() -> core::Task<void> {
            // The time is recorded before the comparison, so the size already includes this call.
            // With failures = 4, calls one to four throw and the fifth succeeds.
            callTimes.push_back(loop->clock().time());
            if (static_cast<int>(callTimes.size()) <= failures) throw std::runtime_error("offline");
            return core::Task<void>();
        };
    }
};

struct BackoffCallTest : testsupport::SceneFixture {
    cloud::BackoffCall backoff;
    core::LogCapture log;

    Recorder MakeRecorder(int failures) {
        Recorder recorder;
        recorder.loop = &loop;
        recorder.failures = failures;
        return recorder;
    }
    static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
        // The sizes must match before the loop indexes both lists. The tolerance below allows for
        // calls that land on the next frame instead of the exact second.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.05) << i;
    }
};

TEST_F(BackoffCallTest, RetriesAfterTheGrowingWaitsUntilTheCallSucceeds) {
    auto recorder = MakeRecorder(4);
    auto retry = backoff.CreateExpBackoff(recorder.Callback(), "levels");
    EXPECT_EQ(backoff.ExpBackoffs().count("levels"), 1u);
    RunSeconds(100);
    // The waits are 1, 2, 5, 10 and 25 seconds, and the times are their running sum: 1, 3, 8, 18,
    // 43.
    ExpectTimes(recorder.callTimes, {1, 3, 8, 18, 43});
    EXPECT_TRUE(backoff.ExpBackoffs().empty());
    EXPECT_TRUE(retry->IsStopped());
    EXPECT_EQ(log.Count("CallBack Failed."), 4u);
    EXPECT_EQ(log.Count("CallBack Completed Successfully."), 1u);
    // Attempts are counted from zero, so the fifth call, made after the 25-second wait, is logged
    // as attempt 4.
    EXPECT_TRUE(log.Contains(std::string(cloud::BackoffCall::TAG) +
                             " - CallBack Invoked After 25 Seconds. :: Name= levels Attempt= 4"));
}

TEST_F(BackoffCallTest, AfterSixFailuresEveryWaitIsSixtySeconds) {
    auto recorder = MakeRecorder(1000);
    auto retry = backoff.CreateExpBackoff(recorder.Callback(), "prices");
    RunSeconds(270);
    // After 43 the next wait is 45 seconds, giving 88, and from there the calls are 60 seconds
    // apart: 148, 208, 268. The next would come at 328, after the run ends.
    ExpectTimes(recorder.callTimes, {1, 3, 8, 18, 43, 88, 148, 208, 268});
    // The counter stops at 6, the position of the 60-second wait, although nine calls were made.
    EXPECT_EQ(retry->attemptCount, 6);
    EXPECT_EQ(backoff.ExpBackoffs().count("prices"), 1u);
}

TEST_F(BackoffCallTest, AFailingTaskCountsAsAFailure) {
    int calls = 0;
    auto retry = backoff.CreateExpBackoff(
        [&calls]() -> core::Task<void> {
            ++calls;
            // Here the callback returns a task that has already failed, a different route from
            // throwing during the call.
            if (calls == 1)
                return core::Tasks::FromException<void>(std::make_exception_ptr(std::runtime_error("x")));
            return core::Task<void>();
        },
        "task");
    // The calls fall at 1 and 1 + 2 = 3 seconds; the extra tenth covers the frame in which the
    // second one runs.
    RunSeconds(3.1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(backoff.ExpBackoffs().empty());
}

TEST_F(BackoffCallTest, ACancelledRetryDoesNotCallItsCallbackAgain) {
    auto recorder = MakeRecorder(1000);
    backoff.CreateExpBackoff(recorder.Callback(), "levels");
    RunSeconds(2); // one call, now in the 2-second wait
    ASSERT_EQ(recorder.callTimes.size(), 1u);
    EXPECT_TRUE(backoff.CancelBackoff("levels"));
    EXPECT_TRUE(log.Contains("CallBack Cancelled Name = levels"));
    RunSeconds(200);
    EXPECT_EQ(recorder.callTimes.size(), 1u);
    EXPECT_TRUE(backoff.ExpBackoffs().empty());
    // The name is already gone, so cancelling again reports that there was nothing to cancel.
    EXPECT_FALSE(backoff.CancelBackoff("levels"));
}

TEST_F(BackoffCallTest, CancellingAnUnknownNameDoesNothing) {
    EXPECT_FALSE(backoff.CancelBackoff("nothing"));
    EXPECT_FALSE(log.Contains("CallBack Cancelled"));
}

TEST_F(BackoffCallTest, ANewRetryUnderARunningNameReplacesTheOldOne) {
    auto old = MakeRecorder(1000);
    auto fresh = MakeRecorder(1);
    backoff.CreateExpBackoff(old.Callback(), "levels");
    // Half a second is still inside the first one-second wait, so the old callback has not been
    // called yet.
    RunSeconds(0.5);
    // Emptied so that the first line afterwards is the cancellation; this proves that the old
    // retry is cancelled before the new one is announced.
    log.Clear();
    auto retry = backoff.CreateExpBackoff(fresh.Callback(), "levels");
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("CallBack Cancelled Name = levels"), std::string::npos);
    EXPECT_EQ(backoff.ExpBackoffs().at("levels"), retry);
    RunSeconds(10);
    EXPECT_TRUE(old.callTimes.empty()); // the old wait ran out without a call
    // The new retry starts its own series at 0.5: the first call is at 0.5 + 1 = 1.5, the second
    // at 1.5 + 2 = 3.5.
    ExpectTimes(fresh.callTimes, {1.5, 3.5});
    EXPECT_TRUE(backoff.ExpBackoffs().empty());
}

TEST_F(BackoffCallTest, AnOldRetryFinishingLateLeavesItsReplacementInPlace) {
    // The old callback is still running when it is replaced; its success must not drop the new entry.
    core::TaskCompletionSource<void> slowCall;
    auto slow = slowCall.GetTask();
    backoff.CreateExpBackoff([slow]() { return slow; }, "levels");
    // Just past the first wait, so the old callback has been called and its task is still open.
    RunSeconds(1.1);
    auto fresh = MakeRecorder(1000);
    auto retry = backoff.CreateExpBackoff(fresh.Callback(), "levels");
    // The old call succeeds after its replacement. A retry that removed its entry by name alone
    // would delete the new one here.
    slowCall.TrySetResult();
    RunFrames(2);
    ASSERT_EQ(backoff.ExpBackoffs().count("levels"), 1u);
    EXPECT_EQ(backoff.ExpBackoffs().at("levels"), retry);
}

} // namespace
