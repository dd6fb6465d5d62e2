/*
 * Runs ExponentialBackoffHandler against scripted actions on a simulated frame loop and checks
 * when attempts ran, how the task ended, what count was left and what was logged. An Action
 * records the loop's time at each call and then succeeds, fails or cancels as its fields say. A
 * typical test starts the task, advances the loop far enough for the waits to elapse, and then
 * inspects both. The handler and the Action must outlive the pending task, because the callable
 * given to the handler holds a bare pointer to the Action.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "framework/backoff/ExponentialBackoffHandler.h"
#include "framework/logging/KorvelLog.h"

using namespace framework;

namespace {

// Records when each attempt ran (in scaled seconds) and fails the first `failures` of them.
struct Action {
    // Pushed before the outcome is decided, so failed and cancelled attempts are counted too, and
    // the size is the number of the current attempt.
    std::vector<double> times;
    int failures = 0;
    bool cancelOnAttempt = false;
    // The callable captures this, so the Action must not move or die while the handler may still
    // call it. The lambda only forwards to Run, which takes the pointer as a parameter: parameters
    // are copied into the coroutine frame, whereas captures stay in the closure object.
    std::function<core::Task<void>()> Make() {
        return [this] { return Run(this); };
    }
    // Cancellation is tested first and so wins over failures. With failures = 2, attempts 1 and 2
    // throw and attempt 3 returns, since 3 <= 2 is false.
    static core::Task<void> Run(Action* self) {
        self->times.push_back(engine::Time::time());
        if (self->cancelOnAttempt) throw core::OperationCanceledException();
        if (static_cast<int>(self->times.size()) <= self->failures) throw std::runtime_error("nope");
        co_return;
    }
};

// Lowers the log level to DEBUG for the assertions on log lines. The member initialiser of saved
// runs before the constructor body, so it holds the earlier level, which the destructor puts back.
struct BackoffTest : ::testing::Test {
    engine::FrameLoop loop;
    KorvelLogLevel saved = KorvelLog::GetLogLevel();
    BackoffTest() { KorvelLog::SetLogLevel(KorvelLogLevel::DEBUG); }
    ~BackoffTest() override { KorvelLog::SetLogLevel(saved); }
};

std::vector<double> Rounded(const std::vector<double>& v) {
    std::vector<double> out;
    for (double d : v)
        out.push_back(std::round(d * 100) / 100);
    return out;
}

} // namespace

TEST_F(BackoffTest, LoadingStepConfigurationWaitsBeforeEveryAttemptAndRepeatsTheLastDelay) {
    ExponentialBackoffHandler handler(BackoffConfiguration{{1, 3, 5}, 5});
    Action action;
    // Far above the limit of five, so the limit ends the run and not a success.
    action.failures = 100;
    core::LogCapture capture;
    auto task = handler.ExecuteWithBackoff(action.Make(), "sondel_session");
    loop.RunSeconds(30);
    ASSERT_TRUE(task.IsFaulted());
    // Waits of 1, 3, 5, 5, 5 seconds before attempts one to five.
    EXPECT_EQ(Rounded(action.times), (std::vector<double>{1, 4, 9, 14, 19}));
    // Result() rethrows the task's exception; FAIL() catches the case where it returns normally.
    try {
        task.Result();
        FAIL();
    } catch (const BackoffExceededException& e) {
        EXPECT_STREQ(e.what(), "Exceeded maximum retry attempts for sondel_session.");
        EXPECT_TRUE(e.inner);
    }
    // Giving up resets the count, so a later call on this handler would start from the first delay
    // again.
    EXPECT_EQ(handler.FailedAttempts(), 0);
    EXPECT_TRUE(capture.Contains("[sondel_session] Attempt #1. Waiting 1s before execution."));
    EXPECT_TRUE(capture.Contains("[sondel_session] Attempt #2 failed: nope"));
    EXPECT_TRUE(capture.Contains("[sondel_session] Will retry after 5s."));
    EXPECT_TRUE(capture.Contains("[sondel_session] Exceeded maximum retry attempts (5)."));
}

TEST_F(BackoffTest, SucceedsAfterFailuresAndResetsTheCount) {
    ExponentialBackoffHandler handler;
    Action action;
    // Two failures and then a success on the third attempt, at 1, 1 + 2 = 3 and 3 + 5 = 8 seconds,
    // inside the ten that are run.
    action.failures = 2;
    core::LogCapture capture;
    auto task = handler.ExecuteWithBackoff(action.Make(), "op");
    loop.RunSeconds(10);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Rounded(action.times), (std::vector<double>{1, 3, 8})); // default delays 1, 2, 5
    EXPECT_EQ(handler.FailedAttempts(), 0);
    EXPECT_TRUE(capture.Contains("[op] Attempt #3 succeeded."));
}

TEST_F(BackoffTest, MaxAttemptsOfOneRunsOnceAfterTheFirstDelay) {
    ExponentialBackoffHandler handler(BackoffConfiguration{{2}, 1});
    Action action;
    action.failures = 1;
    auto task = handler.ExecuteWithBackoff(action.Make(), "once");
    // Long enough for a second attempt to show up as an extra entry if the limit were off by one.
    loop.RunSeconds(10);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Rounded(action.times), (std::vector<double>{2}));
}

TEST_F(BackoffTest, ANonPositiveLimitRetriesForEverOnTheLastDelay) {
    for (int limit : {0, -3}) {
        ExponentialBackoffHandler handler(BackoffConfiguration{{1, 2}, limit});
        Action action;
        action.failures = 1000;
        // The clock keeps running from one limit to the next, so times are compared relative to
        // this start.
        const double start = engine::Time::time();
        auto task = handler.ExecuteWithBackoff(action.Make(), "forever");
        // Stops between the fifth attempt at 9 and a sixth at 11, which keeps the number of
        // entries definite.
        loop.RunSeconds(9.5);
        EXPECT_FALSE(task.IsCompleted());
        for (auto& t : action.times)
            t -= start;
        EXPECT_EQ(Rounded(action.times), (std::vector<double>{1, 3, 5, 7, 9})) << limit;
        // The task is still waiting here, while the handler and action it uses die at the end of
        // this iteration, so the loop is shut down first.
        loop.Shutdown();
    }
}

TEST_F(BackoffTest, CancellationDuringAWaitEndsAtOnceWithoutACanceledLine) {
    ExponentialBackoffHandler handler(BackoffConfiguration{{1, 3}, 0});
    Action action;
    action.failures = 1;
    core::CancellationTokenSource cts;
    core::LogCapture capture;
    auto task = handler.ExecuteWithBackoff(action.Make(), "op", cts.Token());
    // The first attempt fails at 1 second and the next wait would last until 4, so cancelling at 2
    // lands inside that wait. The loop is not advanced afterwards: the task has to be cancelled by
    // the time Cancel() returns.
    loop.RunSeconds(2);
    cts.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(capture.Contains("canceled."));
    // The count reached so far survives: the next call starts from the second delay.
    EXPECT_EQ(handler.FailedAttempts(), 1);
    Action next;
    auto again = handler.ExecuteWithBackoff(next.Make(), "op");
    const double start = engine::Time::time();
    // One recorded failure selects the delay of 3 seconds; a reset count would have given 1.
    loop.RunSeconds(4);
    ASSERT_EQ(next.times.size(), 1u);
    EXPECT_NEAR(next.times[0] - start, 3.0, 0.02);
}

TEST_F(BackoffTest, ACancellationRaisedByTheActionLogsTheCanceledLine) {
    ExponentialBackoffHandler handler;
    Action action;
    // A cancellation thrown by the action ends the task as cancelled instead of counting as a
    // failure to retry.
    action.cancelOnAttempt = true;
    core::LogCapture capture;
    auto task = handler.ExecuteWithBackoff(action.Make(), "op");
    loop.RunSeconds(2);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(capture.Contains("[op] Attempt #1 canceled."));
}

TEST_F(BackoffTest, RefusesBadConfigurationsAndMissingActions) {
    EXPECT_THROW(ExponentialBackoffHandler(BackoffConfiguration{{}, 0}), std::invalid_argument);
    ExponentialBackoffHandler handler;
    // The call itself does not throw for an empty function; the error arrives through the task.
    auto missing = handler.ExecuteWithBackoff(std::function<core::Task<void>()>{}, "x");
    EXPECT_THROW(missing.Result(), std::invalid_argument);

    // A negative delay passes the constructor, unlike an empty list, and is reported through the
    // task before the action has run.
    ExponentialBackoffHandler negative(BackoffConfiguration{{-1}, 0});
    Action action;
    auto task = negative.ExecuteWithBackoff(action.Make(), "neg");
    EXPECT_THROW(task.Result(), std::out_of_range);
    EXPECT_TRUE(action.times.empty());
}

TEST_F(BackoffTest, TheSynchronousFormRunsTheActionPerAttempt) {
    ExponentialBackoffHandler handler(BackoffConfiguration{{1}, 3});
    int calls = 0;
    // Naming std::function<void()> picks the overload for plain functions. The first call throws,
    // the second returns, at 1 and 2 seconds.
    auto task = handler.ExecuteWithBackoff(std::function<void()>([&] {
                                               if (++calls < 2) throw std::runtime_error("again");
                                           }),
                                           "sync");
    loop.RunSeconds(3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(calls, 2);
}
