// Awaiting tweens from coroutines: completion, kills, cancellation tokens, dead targets and the loop's
// shutdown.
#include <string>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

using engine::Ease;
using engine::Sequence;
using engine::Tween;

namespace {

// Each test starts a tween on the fixture's value, usually hands it to Watch, then drives the loop
// by whole frames of 1/60 s and reads back how and when the wait ended.
class TweenAwaitTest : public tweentest::TweenTest {};

// Records how the wait ended and in which frame.
core::Task<void> Watch(Tween tween, core::CancellationToken token, std::string* outcome, long* frame,
                       engine::FrameLoop* loop) {
    // Both endings reach the frame write below, so a cancelled wait is dated too. The outcome,
    // frame and loop pointers must still be good when the wait ends.
    try {
        co_await tween.ToTask(token);
        *outcome = "completed";
    } catch (const core::OperationCanceledException&) {
        *outcome = "canceled";
    }
    *frame = loop->clock().frameCount();
}

TEST_F(TweenAwaitTest, AwaitingResumesInTheFrameTheTweenCompletes) {
    std::string outcome;
    long frame = -1;
    auto t = TweenValue(1, 1);
    auto task = Watch(t, {}, &outcome, &frame, &loop);
    // One second is 60 frames, so after 59 the wait must still be open.
    RunFrames(59);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(1);
    EXPECT_EQ(outcome, "completed");
    // The waiter resumes inside the completing frame, before the count moves on.
    EXPECT_EQ(frame, 60);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TweenAwaitTest, KillingWithoutCompletingCancelsTheWaitAndCompletingEndsIt) {
    struct Case {
        bool complete;
        const char* outcome;
    };
    for (const Case c : {Case{false, "canceled"}, Case{true, "completed"}}) {
        std::string outcome;
        long frame = -1;
        auto t = TweenValue(1, 1);
        auto task = Watch(t, {}, &outcome, &frame, &loop);
        RunFrames(5);
        // No frame runs between this call and the check, so the wait has to end inside Kill
        // itself.
        t.Kill(c.complete);
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(TweenAwaitTest, AFinishedTweenAnswersAtOnce) {
    auto done = TweenValue(1, 0);
    auto killed = TweenValue(1, 1);
    RunFrames(1);
    killed.Kill();
    EXPECT_TRUE(done.AwaitCompletion().IsCompletedSuccessfully()); // completed, then auto-killed
    // The handle still tells a completed tween from a killed one after both have gone.
    EXPECT_TRUE(killed.AwaitCompletion().IsCanceled());

    // Without auto-kill the completed tween stays active, and the answer has to be the same.
    auto kept = TweenValue(1, 0).SetAutoKill(false);
    RunFrames(1);
    EXPECT_TRUE(kept.AwaitCompletion().IsCompletedSuccessfully());
}

TEST_F(TweenAwaitTest, CancellingTheTokenKillsTheTween) {
    core::CancellationTokenSource cts;
    std::string outcome;
    long frame = -1;
    auto t = TweenValue(10, 1).SetEase(Ease::Linear);
    auto task = Watch(t, cts.Token(), &outcome, &frame, &loop);
    RunFrames(30);
    cts.Cancel();
    EXPECT_EQ(outcome, "canceled");
    EXPECT_FALSE(t.IsActive());
    // Frame 30 of 60 left the value at 5; ten more frames show that nothing writes to it any more.
    RunFrames(10);
    EXPECT_NEAR(value, 5, tweentest::kTolerance);

    // With a token cancelled beforehand the task is cancelled at once and the new tween is killed
    // too, so the active count is zero.
    EXPECT_TRUE(TweenValue(1, 1).ToTask(core::CancellationToken::Canceled()).IsCanceled());
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenAwaitTest, ANestedTweenCanBeAwaitedOnItsOwn) {
    std::string outcome;
    long frame = -1;
    auto first = TweenValue(1, 0.5f);
    Sequence::Create().Append(first).Append(TweenValue(0, 0.5f));
    auto task = Watch(first, {}, &outcome, &frame, &loop);
    RunFrames(60);
    EXPECT_EQ(outcome, "completed");
    // The first half ends at 0.5 s, frame 30, although the sequence around it runs on to frame 60.
    EXPECT_EQ(frame, 30);
}

TEST_F(TweenAwaitTest, DeadTargetAndLoopShutdownCancelTheWait) {
    auto& go = engine::GameObject::Create("chest");
    std::string onDeadTarget, onShutdown;
    long frame = -1;
    auto doomed = TweenValue(1, 1).SetTarget(&go.transform());
    auto t1 = Watch(doomed, {}, &onDeadTarget, &frame, &loop);
    auto t2 = Watch(TweenValue(1, 5), {}, &onShutdown, &frame, &loop);
    engine::Object::DestroyImmediate(go);
    // The dead target is noticed when the tween is next stepped, so one frame has to run. The
    // five-second tween is still waiting after it.
    RunFrames(1);
    EXPECT_EQ(onDeadTarget, "canceled");
    loop.Shutdown();
    EXPECT_EQ(onShutdown, "canceled");
}

} // namespace
