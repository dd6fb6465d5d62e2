/*
 * Exercises coroutine tasks on a small frame loop driven by hand: waits, cancellation,
 * combinators, completion sources, failure reporting and settling. A task runs at once up to its
 * first unfinished wait and is resumed when a frame moves the clock or runs a phase, or directly
 * by a cancel or a completion source. Each frame is 1/60 s by default, so the tests turn durations
 * into frame counts and often check the frame before as well as the one that should finish. A
 * MiniLoop must exist before a task waits on time or frames, and its destruction cancels what is
 * still pending.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"

using namespace core;

namespace {

// A minimal loop over the scheduler: the engine's frame loop does the same with more stages.
struct MiniLoop {
    // The order of these members matters: the scheduler is built on the clock and the scope on the
    // scheduler. Destruction runs the other way, so the scope ends while the scheduler still
    // exists.
    Clock clock;
    TaskScheduler scheduler{clock};
    SchedulerScope scope{scheduler};
    std::vector<std::string>* trace = nullptr;
    // The clock moves first, so waits resumed in this frame see the new time, and posted work runs
    // before the Update phase. The trace marks go in just before their phases, so "render"
    // precedes whatever EndOfFrame resumes.
    void Frame(double step = 1.0 / 60.0) {
        clock.BeginFrame(step);
        scheduler.DrainMainThreadQueue();
        scheduler.RunPhase(LoopPhase::Update);
        if (trace) trace->push_back("late");
        scheduler.RunPhase(LoopPhase::LateUpdate);
        if (trace) trace->push_back("render");
        scheduler.RunPhase(LoopPhase::EndOfFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

Task<int> Immediate(int v, std::vector<std::string>& log) {
    log.push_back("body");
    co_return v;
}

// The counter is held by reference across the suspension, so it must outlive the task.
Task<void> WaitFramesThen(int frames, int& counter) {
    co_await Tasks::DelayFrame(frames);
    ++counter;
}

Task<void> DelayThen(double s, bool unscaled, bool& done, CancellationToken token = {}) {
    co_await Tasks::Delay(s, unscaled, token);
    done = true;
}

// The message is taken by value because the coroutine uses it after suspending, when a caller's
// temporary would be gone.
Task<int> Fails(double after, std::string message) {
    co_await Tasks::Delay(after);
    throw std::runtime_error(message);
    co_return 0;
}

Task<int> ValueAfter(double after, int v) {
    co_await Tasks::Delay(after);
    co_return v;
}

Task<void> Canceled(CancellationToken token) {
    co_await Tasks::Delay(100, token);
}

} // namespace

TEST(Task, StartsEagerlyAndCompletesSynchronouslyWithoutWaits) {
    MiniLoop loop;
    std::vector<std::string> log;
    auto t = Immediate(7, log);
    // The body ran inside the call itself: no frame has passed and nothing has awaited the task.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 7);
}

TEST(Task, NextFrameNeverResumesInTheFrameItWasMadeIn) {
    MiniLoop loop;
    int counter = 0;
    auto t = WaitFramesThen(1, counter);
    EXPECT_EQ(counter, 0);
    loop.Frame();
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(t.IsCompleted());

    auto three = WaitFramesThen(3, counter);
    loop.Frames(2);
    EXPECT_EQ(counter, 1);
    loop.Frame();
    EXPECT_EQ(counter, 2);
}

TEST(Task, DelayFollowsScaledOrUnscaledClock) {
    MiniLoop loop;
    bool scaled = false, unscaled = false;
    auto a = DelayThen(1.0, false, scaled);
    auto b = DelayThen(1.0, true, unscaled);
    // Set after both delays have begun, so the scale must be applied frame by frame and not fixed
    // when a delay is made.
    loop.clock.setTimeScale(0.5);
    loop.Frames(59);
    EXPECT_FALSE(unscaled);
    loop.Frame(); // 60 frames of 1/60 s: one unscaled second
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    loop.Frames(59);
    EXPECT_FALSE(scaled);
    loop.Frame(); // 120 frames at half speed: one scaled second
    EXPECT_TRUE(scaled);
}

TEST(Task, EndOfFrameResumesAfterRenderingInTheSameFrame) {
    MiniLoop loop;
    std::vector<std::string> trace;
    loop.trace = &trace;
    // The lambda captures nothing and takes a pointer instead. Parameters are copied into the
    // coroutine frame, while captures stay in the closure object and would dangle if it died
    // before the coroutine finished.
    auto body = [](std::vector<std::string>* t) -> Task<void> {
        co_await Tasks::NextFrame();
        t->push_back("update");
        co_await Tasks::WaitForEndOfFrame();
        t->push_back("end");
    };
    auto task = body(&trace);
    loop.Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "late", "render", "end"}));
}

TEST(Task, WaitUntilPollsEachUpdateAndHonoursItsTimeLimit) {
    MiniLoop loop;
    bool flag = false;
    int checks = 0;
    std::optional<bool> outcome;
    auto body = [](bool* f, int* c, std::optional<bool>* out, double limit) -> Task<void> {
        const bool met = co_await Tasks::WaitUntil(
            [f, c] {
                ++*c;
                return *f;
            },
            limit);
        *out = met;
    };
    auto t = body(&flag, &checks, &outcome, 0.5);
    EXPECT_EQ(checks, 1); // checked at once
    loop.Frames(3);
    // One check when the wait was made and one in each of three frames.
    EXPECT_EQ(checks, 4);
    flag = true;
    loop.Frame();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(*outcome);

    flag = false;
    outcome.reset();
    auto timed = body(&flag, &checks, &outcome, 0.5);
    // 29 frames are about 0.483 s, just short of the 0.5 s limit, and the 30th reaches it. Running
    // out of time yields false and does not throw.
    loop.Frames(29);
    EXPECT_FALSE(outcome.has_value());
    loop.Frame();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
}

TEST(Task, CancellationDuringADelayEndsTheWaitAtOnce) {
    MiniLoop loop;
    CancellationTokenSource cts;
    bool done = false;
    auto t = DelayThen(10, false, done, cts.Token());
    loop.Frames(5);
    EXPECT_FALSE(t.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(t.IsCanceled()); // inside Cancel, not a frame later
    EXPECT_FALSE(done);
    // The cancelled wait has also left the scheduler, so no later frame can resume it again.
    EXPECT_EQ(loop.scheduler.PendingCount(), 0u);
}

TEST(Task, AnAlreadyCancelledTokenFailsTheWaitWithoutSuspending) {
    MiniLoop loop;
    auto t = Canceled(CancellationToken::Canceled());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_THROW(t.Result(), OperationCanceledException);
}

TEST(Task, LinkedSourceFiresWithAnyParentAndCancelAfterUsesTheLoopClock) {
    MiniLoop loop;
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    // Cancellation travels from a parent to the linked source, but not across to the other parent,
    // so a stays uncancelled.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource timed;
    timed.CancelAfter(0.5);
    loop.Frames(29);
    EXPECT_FALSE(timed.IsCancellationRequested());
    loop.Frame();
    EXPECT_TRUE(timed.IsCancellationRequested());

    CancellationTokenSource disposed;
    disposed.CancelAfter(0.1);
    // Disposing drops the pending timer. At 0.1 s it would have fired after about 6 frames, well
    // within the 20 run next.
    disposed.Dispose();
    loop.Frames(20);
    EXPECT_FALSE(disposed.IsCancellationRequested());
}

TEST(Task, SeveralAwaitersOfOneTaskAllResumeWithTheResult) {
    MiniLoop loop;
    auto shared = ValueAfter(0.1, 42);
    std::vector<int> seen;
    // The task is passed by value, and its copies share one result, so both awaiters wait for the
    // same run.
    auto awaiter = [](Task<int> t, std::vector<int>* out) -> Task<void> {
        const int v = co_await t;
        out->push_back(v);
    };
    auto a = awaiter(shared, &seen);
    auto b = awaiter(shared, &seen);
    loop.Frames(10);
    EXPECT_EQ(seen, (std::vector<int>{42, 42}));
    auto late = awaiter(shared, &seen); // awaiting a finished task continues at once
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Task, WhenAllFailsAtTheFirstErrorWhileTheOthersGoOn) {
    MiniLoop loop;
    auto slow = ValueAfter(1.0, 1);
    // slow is kept as a separate copy so that its progress can be checked after the combined task
    // has failed.
    auto all = Tasks::WhenAll(std::vector<Task<int>>{slow, Fails(0.2, "boom"), ValueAfter(0.1, 3)});
    loop.Frames(11);
    EXPECT_FALSE(all.IsCompleted());
    loop.Frame(); // 12 frames: 0.2 s
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
    EXPECT_FALSE(slow.IsCompleted());
    // 72 frames in all, or 1.2 s, which is past the 1.0 s that slow needs.
    loop.Frames(60);
    EXPECT_TRUE(slow.IsCompletedSuccessfully());

    auto ok = Tasks::WhenAll(std::vector<Task<int>>{ValueAfter(0.2, 1), ValueAfter(0.1, 2)});
    loop.Frames(13);
    // Results follow the order of the input, not of finishing: the second task ends first but
    // stays second.
    EXPECT_EQ(ok.Result(), (std::vector<int>{1, 2}));
}

TEST(Task, WhenAnyGivesTheIndexOfTheFirstToFinish) {
    MiniLoop loop;
    auto any = Tasks::WhenAny(std::vector<Task<int>>{ValueAfter(0.5, 1), ValueAfter(0.1, 2)});
    loop.Frames(6);
    ASSERT_TRUE(any.IsCompleted());
    // This is the position in the vector, counted from 0, and not the value 2 that the task
    // returned.
    EXPECT_EQ(any.Result(), 1u);
}

TEST(Task, TimeoutThrowsWhenTheTimeRunsOutAndPassesTheResultOtherwise) {
    MiniLoop loop;
    auto late = Tasks::Timeout(ValueAfter(2.0, 1), 0.5);
    auto early = Tasks::Timeout(ValueAfter(0.1, 9), 0.5);
    auto flag = Tasks::TimeoutWithoutException(ValueAfter(2.0, 1), 0.5);
    // 31 frames are about 0.517 s. That is past both 0.5 s limits, while early had its value after
    // 0.1 s. In the variant without exceptions, true means the time ran out.
    loop.Frames(31);
    EXPECT_THROW(late.Result(), TimeoutException);
    EXPECT_EQ(early.Result(), 9);
    EXPECT_TRUE(flag.Result());
    // 151 frames come to about 2.5 s, so the 2.0 s tasks have ended too and no wait is left over.
    loop.Frames(120); // the timed-out task still finishes on its own
    EXPECT_EQ(loop.scheduler.PendingCount(), 0u);
}

TEST(Task, WithCancellationStopsWaitingButNotTheTask) {
    MiniLoop loop;
    CancellationTokenSource cts;
    auto inner = ValueAfter(1.0, 5);
    auto wrapped = Tasks::WithCancellation(inner, cts.Token());
    loop.Frames(5);
    // Only the wrapper knows the token. The inner delay goes on and finishes within the 65 frames
    // run in total.
    cts.Cancel();
    EXPECT_TRUE(wrapped.IsCanceled());
    loop.Frames(60);
    EXPECT_EQ(inner.Result(), 5);
}

TEST(Task, CompletionSourceSetsOnceAndResumesAwaitersSynchronously) {
    MiniLoop loop;
    TaskCompletionSource<std::string> tcs;
    std::string got;
    auto body = [](Task<std::string> t, std::string* out) -> Task<void> {
        auto v = co_await t;
        *out = v;
    };
    auto waiter = body(tcs.GetTask(), &got);
    EXPECT_TRUE(tcs.TrySetResult("first"));
    // The waiter resumed inside TrySetResult, so got is filled without running a frame.
    EXPECT_EQ(got, "first");
    EXPECT_FALSE(tcs.TrySetResult("second"));
    EXPECT_FALSE(tcs.TrySetCanceled());

    TaskCompletionSource<void> failing;
    auto t = failing.GetTask();
    failing.TrySetException(std::runtime_error("bad"));
    EXPECT_TRUE(t.IsFaulted());
}

TEST(Task, ADroppedPendingCompletionSourceCancelsItsTask) {
    MiniLoop loop;
    Task<int> t;
    {
        TaskCompletionSource<int> tcs;
        // The source is destroyed without a result. Cancelling the task then keeps its awaiters
        // from waiting for ever.
        t = tcs.GetTask();
    }
    EXPECT_TRUE(t.IsCanceled());
}

TEST(Task, ForgottenFailuresReachTheReporterAndCancellationsStaySilent) {
    MiniLoop loop;
    std::vector<std::string> reported;
    // The handler captures a local by reference, so the previous one must be put back before the
    // test returns.
    auto previous = Tasks::SetUnhandledFailureHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    Fails(0.1, "lost").Forget();
    CancellationTokenSource cts;
    Canceled(cts.Token()).Forget();
    cts.Cancel();
    loop.Frames(10);
    Tasks::SetUnhandledFailureHandler(previous);
    EXPECT_EQ(reported, (std::vector<std::string>{"lost"}));
}

TEST(Task, AnAwaitedFailureIsNotReported) {
    MiniLoop loop;
    int reports = 0;
    auto previous = Tasks::SetUnhandledFailureHandler([&](std::exception_ptr) { ++reports; });
    auto catcher = [](Task<int> inner) -> Task<void> {
        try {
            // Awaiting rethrows the failure here, which counts as observing it. The outer task
            // then ends normally and has nothing to report when forgotten.
            co_await inner;
        } catch (const std::runtime_error&) {
        }
    };
    catcher(Fails(0.1, "caught")).Forget();
    loop.Frames(10);
    Tasks::SetUnhandledFailureHandler(previous);
    EXPECT_EQ(reports, 0);
}

TEST(Task, WorkPostedFromAnotherThreadRunsOnTheLoop) {
    MiniLoop loop;
    int ran = 0;
    std::thread worker([&] { loop.scheduler.PostToMainThread([&] { ++ran; }); });
    // Joining first makes the next check certain: the work has been posted, yet it runs only when
    // a frame drains the queue.
    worker.join();
    EXPECT_EQ(ran, 0);
    loop.Frame();
    EXPECT_EQ(ran, 1);
}

TEST(Task, ShuttingTheSchedulerDownCancelsPendingWaits) {
    bool done = false;
    // Declared outside the block so that its state can be read after the loop has been destroyed.
    Task<void> t;
    {
        MiniLoop loop;
        t = DelayThen(100, false, done);
    }
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(done);
}

// A race (a time-out) has two waits: the task's and its timer's. Shutting down resumes the task's
// first, which ends the timer's; the timer's wait is gone and must not be fired again.
TEST(Task, ShuttingDownSkipsWaitsThatAnEarlierCancelledWaitEnded) {
    Task<int> raced;
    Task<void> after;
    bool done = false;
    {
        MiniLoop loop;
        raced = Tasks::Timeout(ValueAfter(100, 1), 200);
        // Begun after the race, so it shows that shutdown goes on to cancel later waits once it
        // has skipped the ended timer.
        after = DelayThen(300, false, done);
        loop.Frames(2);
    }
    EXPECT_TRUE(raced.IsCompleted());
    EXPECT_TRUE(after.IsCanceled());
    EXPECT_FALSE(done);
}

namespace {

// What a coroutine saw from settling: "value 5", "failed: boom", "canceled".
template <typename T> Task<std::string> Describe(Task<T> task) {
    auto outcome = co_await Tasks::Settle(std::move(task));
    // Cancellation is tested before failure so that it gets its own text and is not described as
    // an error.
    if (outcome.Canceled()) co_return "canceled";
    if (!outcome) co_return "failed: " + outcome.ErrorText();
    // A void task has no value to convert, and if constexpr keeps the value branch from being
    // compiled for it.
    if constexpr (std::is_void_v<T>)
        co_return "done";
    else
        co_return "value " + std::to_string(std::move(outcome).Value());
}

} // namespace

TEST(Settle, YieldsTheValueOrTheFailureWithoutThrowingAndTheFailureCountsAsObserved) {
    MiniLoop loop;
    int reports = 0;
    auto previous = Tasks::SetUnhandledFailureHandler([&](std::exception_ptr) { ++reports; });
    CancellationTokenSource cts;
    std::vector<Task<std::string>> seen;
    seen.push_back(Describe(ValueAfter(0.1, 5)));
    seen.push_back(Describe(Fails(0.1, "boom")));
    seen.push_back(Describe(Canceled(cts.Token())));
    seen.push_back(Describe(Tasks::FromResult(9))); // already finished: no suspension
    // Ends the third task's 100 s wait at once. The ten frames that follow are enough only for the
    // two 0.1 s tasks.
    cts.Cancel();
    loop.Frames(10);
    Tasks::SetUnhandledFailureHandler(previous);
    std::vector<std::string> texts;
    for (auto& t : seen)
        texts.push_back(t.Result());
    EXPECT_EQ(texts, (std::vector<std::string>{"value 5", "failed: boom", "canceled", "value 9"}));
    EXPECT_EQ(reports, 0);
}

TEST(Settle, AStartThatThrowsBeforeItsTaskExistsSettlesTheSameWay) {
    // The checks inside the coroutine would be skipped silently if it never got past the await, so
    // this flag proves that they ran.
    bool reached = false;
    auto check = [&]() -> Task<void> {
        // With no co_await or co_return this is an ordinary function, so it throws from the call
        // itself before any Task exists. Settle is given the callable and makes that call, which
        // lets it catch the exception.
        auto start = [&]() -> Task<int> { throw std::invalid_argument("no user"); };
        auto outcome = co_await Tasks::Settle(start);
        reached = true;
        EXPECT_TRUE(outcome.Failed());
        EXPECT_EQ(outcome.ErrorText(), "no user");
        EXPECT_THROW(outcome.ThrowIfFailed(), std::invalid_argument);
        EXPECT_EQ(std::move(outcome).ValueOr(-1), -1);
    };
    auto run = check();
    // No loop exists in this test, so the await must have finished without suspending.
    EXPECT_TRUE(reached);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}
