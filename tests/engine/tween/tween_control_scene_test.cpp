// Controlling tweens: ids and targets, kill with and without completing, complete, pause and play,
// restart, auto-kill, the order of callbacks, killing from inside callbacks, and a fresh loop.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "engine/loop/FrameLoop.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenId;
using tweentest::kTolerance;

namespace {

// Handles control one tween, while the static calls find tweens by id or target and return how
// many they reached. Most tests pair a control call with extra frames, to show that a stopped
// tween no longer writes.
class TweenControlTest : public tweentest::TweenTest {};

struct Base {
    virtual ~Base() = default;
    int a = 0;
};
struct Other {
    virtual ~Other() = default;
    int b = 0;
};
// With two polymorphic bases, a pointer to the Other part holds a different address from a pointer
// to the Owner, so comparing raw base pointers would miss a match.
struct Owner : Base, Other {};

TEST_F(TweenControlTest, KillByIdReachesTheMatchingTweensOnly) {
    Owner owner;
    float v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    // Each tween drives its own variable, so killing one cannot disturb the value of another.
    auto make = [](float& v) { return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1); };
    auto byText = make(v1).SetId("secondchancepopup");
    auto byNumber = make(v2).SetId(42);
    // An object id is its identity, whichever base it is seen through.
    auto byObject = make(v3).SetId(static_cast<const Other*>(&owner));
    auto byTarget = make(v4).SetTarget(static_cast<Base*>(&owner));

    EXPECT_TRUE(Tween::IsTweening("secondchancepopup"));
    // Text ids match as a whole; a leading part is not enough.
    EXPECT_FALSE(Tween::IsTweening("secondchance"));
    // A std::string finds the id given as a literal, so the text counts and not the pointer.
    EXPECT_EQ(Tween::Kill(std::string("secondchancepopup")), 1);
    EXPECT_FALSE(byText.IsActive());
    EXPECT_EQ(Tween::Kill(7), 0);
    EXPECT_TRUE(byNumber.IsActive());
    EXPECT_EQ(Tween::Kill(&owner), 2); // the object id and the target
    EXPECT_FALSE(byObject.IsActive());
    EXPECT_FALSE(byTarget.IsActive());
    EXPECT_TRUE(byNumber.IsActive());
    EXPECT_EQ(Tween::TotalActiveTweens(), 1);
}

TEST_F(TweenControlTest, KillWithoutCompletingLeavesTheValueAndKillWithCompletingJumpsToTheEnd) {
    float other = 0;
    int completesA = 0, completesB = 0, killsA = 0, killsB = 0;
    TweenValue(10, 1).SetEase(Ease::Linear).SetId("a").OnComplete([&] { ++completesA; }).OnKill([&] {
        ++killsA;
    });
    Tween::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1)
        .SetId("b")
        .OnComplete([&] { ++completesB; })
        .OnKill([&] { ++killsB; });
    RunFrames(30);
    Tween::Kill("a");
    Tween::Kill("b", true);
    EXPECT_NEAR(value, 5, kTolerance);
    // Completing writes the end value at once, while the plain kill leaves the first value at its
    // halfway 5.
    EXPECT_EQ(other, 10);
    EXPECT_EQ(completesA, 0);
    EXPECT_EQ(completesB, 1);
    // OnKill runs for both kinds of kill; OnComplete needs the completing one.
    EXPECT_EQ(killsA, 1);
    EXPECT_EQ(killsB, 1);
    RunFrames(30);
    EXPECT_NEAR(value, 5, kTolerance);
    EXPECT_EQ(Tween::Kill("a"), 0);
}

TEST_F(TweenControlTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    int completes = 0;
    auto t = TweenValue(10, 1).SetDelay(2).OnComplete([&] { ++completes; });
    // No frame has run and the two-second delay is still pending, yet Complete skips both the
    // delay and the duration.
    t.Complete();
    // The first call has already auto-killed the tween, so this one must do nothing.
    t.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive()); // auto-kill

    auto endless = TweenValue(20, 1).SetLoops(-1);
    RunFrames(30);
    // An endless tween has no end to jump to, so Complete leaves it running. Halfway through its
    // first cycle the default OutQuad gives 10 + 10 * 0.75 = 17.5, and a jump to 20 would show.
    endless.Complete();
    EXPECT_TRUE(endless.IsActive());
    EXPECT_LT(value, 20);
}

TEST_F(TweenControlTest, CompletingASequenceRunsItsRemainingCallbacksUnlessToldNot) {
    std::vector<std::string> seen;
    // The callbacks run after make has returned, so they hold their own copy of the tag and refer
    // to the outer list.
    auto make = [&](std::string tag) {
        return Sequence::Create()
            .Append(TweenValue(1, 0.5f).OnComplete([&seen, tag] { seen.push_back(tag + ".tween"); }))
            .AppendCallback([&seen, tag] { seen.push_back(tag + ".status"); })
            .Append(TweenValue(0, 0.5f))
            .OnComplete([&seen, tag] { seen.push_back(tag + ".complete"); });
    };
    auto withCallbacks = make("a");
    auto quiet = make("b");
    // Ten frames are about 0.17 s, inside the first half-second tween, so no callback has run yet.
    RunFrames(10);
    withCallbacks.Complete();
    quiet.Complete(false);
    // Complete(false) also silences the OnComplete of the nested tween; the sequence's own
    // OnComplete still runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"a.tween", "a.status", "a.complete", "b.complete"}));
    // Both sequences end on the tween back to 0, and completing reaches that end even when the
    // callbacks are muted.
    EXPECT_EQ(value, 0);
}

TEST_F(TweenControlTest, PauseFreezesAndPlayResumesWithOnPlay) {
    int plays = 0;
    auto t = TweenValue(10, 1).SetEase(Ease::Linear).OnPlay([&] { ++plays; });
    RunFrames(15);
    EXPECT_EQ(plays, 1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    RunFrames(30);
    // 15 of 60 frames give a quarter of 10; the 30 paused frames add nothing.
    EXPECT_NEAR(value, 2.5f, kTolerance);
    EXPECT_EQ(Tween::TotalPlayingTweens(), 0);
    t.TogglePause();
    // OnPlay runs again on resuming, before the next frame.
    EXPECT_EQ(plays, 2);
    RunFrames(15);
    EXPECT_NEAR(value, 5, kTolerance);

    // An id can be given to a tween that is already running.
    t.SetId("peek");
    EXPECT_EQ(Tween::Pause("peek"), 1);
    RunFrames(10);
    EXPECT_EQ(Tween::TogglePause("peek"), 1);
    // 30 frames were played before this pause, so the remaining 30 end exactly on 10.
    RunFrames(30);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenControlTest, RestartPutsTheStartValueBackAndPlaysAgain) {
    value = 1;
    auto logo = TweenValue(0.74f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetId(this);
    // 0.7 s is 42 frames, so frame 50 is eight frames into the way back and the value cannot have
    // returned to 1 yet.
    RunFrames(50);
    EXPECT_NE(value, 1);
    EXPECT_EQ(Tween::Restart(this), 1);
    // The start value is written by Restart itself, without waiting for a frame.
    EXPECT_EQ(value, 1);
    Tween::Kill(this);
    RunFrames(10);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(logo.IsActive());
}

TEST_F(TweenControlTest, WithoutAutoKillACompletedTweenStaysUntilKilledAndCanRestart) {
    int completes = 0;
    auto t = TweenValue(10, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    // The tween needs 30 frames; the other ten show it resting at its end, active but not playing.
    RunFrames(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 10);
    t.Restart();
    EXPECT_EQ(value, 0);
    RunFrames(15);
    EXPECT_NEAR(value, 5, kTolerance);
    RunFrames(15);
    // OnComplete belongs to each run, so the restarted run reports a second time.
    EXPECT_EQ(completes, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, CallbacksComeInTheirOrder) {
    TweenValue(1, 0.05f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // 0.05 s is three frames, so two loops take six.
    RunFrames(6);
    // Within a frame the update comes before the step. The last cycle reports its step first, then
    // the completion, then the auto-kill.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "update", "update", "update", "step",
                                               "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenControlTest, KillingInsideCallbacksStopsAtOnce) {
    // The handle is declared before the tween is made because the callback captures it by
    // reference and reads it later, once it has been assigned.
    Tween self;
    int updates = 0, completes = 0;
    self = TweenValue(10, 1)
               .OnUpdate([&] {
                   // The third update is the last: neither a further update nor OnComplete may
                   // follow the kill.
                   if (++updates == 3) self.Kill();
               })
               .OnComplete([&] { ++completes; });
    // A sequence that kills itself from its own callback, and one that kills another tween.
    int after = 0;
    float other = 0;
    Sequence seq;
    // Both callbacks sit at time 0. The first kills the sequence, so the second must not run in
    // that same step, and the tween to 1 must not start.
    seq = Sequence::Create()
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback([&] { ++after; })
              .Append(Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f));
    auto victim = Tween::To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1).SetId("victim");
    // At 0.1 s, about frame 6, the other tween is killed with completion and jumps to 5 long
    // before its own end at frame 60.
    Sequence::Create().AppendInterval(0.1f).AppendCallback([] { Tween::Kill("victim", true); });

    RunFrames(60);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(other, 5);
    // The sequence that did the killing has also finished and been auto-killed.
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenControlTest, CompletingFromInsideOnUpdateCompletesOnce) {
    Tween t;
    int completes = 0;
    // Complete is called here from inside the tween's own step, so that step must not complete it
    // a second time when it goes on.
    t = TweenValue(10, 1).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    RunFrames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenControlTest, AFreshLoopStartsWithoutTheTweensOfTheLastOne) {
    Tween old;
    {
        // Tweens made from here on belong to this newer loop, not to the fixture's own.
        engine::FrameLoop first;
        old = TweenValue(10, 1).SetEase(Ease::Linear);
        // Changing the capacity while a tween is alive must not lose it.
        Tween::SetTweensCapacity(250, 100);
        first.RunFrames(30);
        EXPECT_EQ(Tween::TotalActiveTweens(), 1);
    }
    // Destroying the loop ends its tweens, and the handle outside can still be asked.
    EXPECT_FALSE(old.IsActive());
    engine::FrameLoop second;
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
    second.RunFrames(30);
    // The value rests at the 5 reached in the first loop; had the tween carried over, 30 more
    // frames would have brought it to 10.
    EXPECT_NEAR(value, 5, kTolerance);
    old.Kill(); // harmless on a tween whose loop has gone
}

} // namespace
