// Values of single tweens frame by frame: timing, delays, loops, eases, time scale, relative and
// backward tweens, speed, and the special shapes (punch, shake, jump, path).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;
using tweentest::kTolerance;

namespace {

// Times turn into frame counts at 60 per second, so expected values can be worked out by hand: a
// linear tween from 0 to 10 in one second reads 10 * n / 60 after n frames. In-between values are
// compared with a tolerance, end values mostly exactly.
class TweenValueTest : public tweentest::TweenTest {};

TEST_F(TweenValueTest, LinearTweenReadsItsShareOfTheChangeAtEachFrameAndCompletesOnTime) {
    int completes = 0;
    TweenValue(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 0); // nothing happens before the first frame

    RunFrames(1);
    EXPECT_NEAR(value, 10.0f / 60, kTolerance);
    RunFrames(29);
    EXPECT_NEAR(value, 5, kTolerance);
    // Frame 59 is the last one short of the end, so OnComplete must not have run.
    RunFrames(29);
    EXPECT_NEAR(value, 10.0f * 59 / 60, kTolerance);
    EXPECT_EQ(completes, 0);
    RunFrames(1);
    // The comparison is exact: the last step lands on the end value with no rounding left from
    // adding up frames.
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    // Further frames must not report completion again.
    RunFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenValueTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    Tween made;
    const int hook = loop.AddHook(engine::LoopStage::Update, 0, [&] {
        // The hook runs in each frame, so the test on the handle keeps it from making a second
        // tween.
        if (!made.Valid()) made = TweenValue(10, 1).SetEase(Ease::Linear);
    });
    RunFrames(1);
    EXPECT_TRUE(made.IsActive());
    // The new tween already exists in this frame but has not moved.
    EXPECT_EQ(value, 0);
    loop.RemoveHook(hook);
    // 30 full frames give exactly half, so the frame of creation did not count towards the tween's
    // time.
    RunFrames(30);
    EXPECT_NEAR(value, 5, kTolerance);
}

TEST_F(TweenValueTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    TweenValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    RunFrames(15);
    value = 3; // changed during the delay: the tween starts from here
    // That makes 29 frames, one short of the 30 in the half-second delay, so the tween has not
    // started.
    RunFrames(14);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(starts, 0);
    // Two frames step past the end of the delay at frame 30 without depending on which of them
    // reports the start.
    RunFrames(2);
    EXPECT_EQ(starts, 1);
    RunFrames(29);
    // Frame 60 is 0.5 s after the delay: 3 + (10 - 3) * 0.5 = 6.5. Had the start been read at
    // creation, this would be 5.
    EXPECT_NEAR(value, 6.5f, kTolerance);
    RunFrames(30);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenValueTest, LoopTypesShapeTheCyclesAndEachCycleEndReportsAStep) {
    struct Case {
        LoopType type;
        float atHalfOfSecondCycle;
        float atThreeQuarters;
        float atEnd;
    };
    // The columns are read at frames 90, 105 and 120. In the second cycle Restart repeats 0 to 10,
    // Yoyo runs 10 to 0 and Incremental goes on from 10 to 20.
    const Case cases[] = {
        {LoopType::Restart, 5, 7.5f, 10},
        {LoopType::Yoyo, 5, 2.5f, 0},
        {LoopType::Incremental, 15, 17.5f, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new loop for each type keeps its tweens and frame count apart from the other cases.
        engine::FrameLoop fresh;
        value = 0;
        int steps = 0;
        TweenValue(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        fresh.RunFrames(60);
        // Frame 60 lies exactly between the cycles and already reads as the start of the second
        // one: 0 for Restart, 10 for the other two.
        EXPECT_NEAR(value, c.type == LoopType::Yoyo ? 10 : (c.type == LoopType::Restart ? 0 : 10),
                    kTolerance);
        EXPECT_EQ(steps, 1);
        fresh.RunFrames(30);
        EXPECT_NEAR(value, c.atHalfOfSecondCycle, kTolerance);
        fresh.RunFrames(15);
        EXPECT_NEAR(value, c.atThreeQuarters, kTolerance);
        fresh.RunFrames(15);
        EXPECT_NEAR(value, c.atEnd, kTolerance);
        // The last cycle reports its step as well, so two loops give two.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(Tween::TotalActiveTweens(), 0);
    }
}

TEST_F(TweenValueTest, EndlessYoyoNeverCompletes) {
    int completes = 0;
    auto t = TweenValue(1, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    EXPECT_TRUE(std::isinf(t.Duration()));
    RunFrames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // 600 frames are 10 s, which is 20 cycles of half a second.
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_NEAR(value, 0, kTolerance); // ten round trips done
}

TEST_F(TweenValueTest, DefaultEaseIsOutQuadAndACustomCurveReplacesIt) {
    // The returned handle is dropped; the loop keeps the tween running without it.
    TweenValue(1, 1);
    float custom = 0;
    Tween::To([&] { return custom; }, [&](float v) { custom = v; }, 1.0f, 1).SetEase([](float t) {
        return t * t * t;
    });
    RunFrames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; the cubic curve gives 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(value, 0.75f, kTolerance);
    EXPECT_NEAR(custom, 0.125f, kTolerance);
}

TEST_F(TweenValueTest, TimeScaleSlowsScaledTweensButNotThoseOnUnscaledTime) {
    float unscaled = 0;
    TweenValue(10, 1).SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At half speed 60 frames are 0.5 s of scaled time, so the first tween is halfway while the
    // unscaled one has finished.
    loop.clock().setTimeScale(0.5);
    RunFrames(60);
    EXPECT_NEAR(value, 5, kTolerance);
    EXPECT_EQ(unscaled, 10);
    // A scale of zero freezes scaled tweens in place without ending them.
    loop.clock().setTimeScale(0);
    RunFrames(30);
    EXPECT_NEAR(value, 5, kTolerance);
}

TEST_F(TweenValueTest, RelativeAndFromTweens) {
    value = 2;
    // Relative means the 3 is added to the start, so the end is 2 + 3 = 5.
    TweenValue(3, 0.5f).SetRelative().SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(value, 5, kTolerance);

    // From(): the value jumps to the given end at once and runs back to where it was.
    TweenValue(20, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 20);
    RunFrames(15);
    // Halfway from 20 back to 5 is 12.5.
    EXPECT_NEAR(value, 12.5f, kTolerance);
    RunFrames(15);
    EXPECT_NEAR(value, 5, kTolerance);

    // From(value): an explicit start, placed at once.
    TweenValue(1, 0.5f).SetEase(Ease::Linear).From(1.65f);
    // The end stays the 1 given to the tween; the explicit start replaces the current value, which
    // was 5.
    EXPECT_NEAR(value, 1.65f, kTolerance);
    RunFrames(30);
    EXPECT_NEAR(value, 1, kTolerance);
}

TEST_F(TweenValueTest, SpeedBasedTweenTakesItsDurationFromTheDistance) {
    // The second argument is a speed here: 10 units at 20 per second take 0.5 s, or 30 frames.
    auto t = TweenValue(10, 20).SetSpeedBased().SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(value, 5, kTolerance);
    EXPECT_NEAR(t.Duration(), 0.5f, kTolerance);
    RunFrames(15);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValueTest, ZeroDurationTweenEndsInItsFirstFrame) {
    int completes = 0;
    // Even without a duration the work is left to the first frame.
    TweenValue(7, 0).OnComplete([&] { ++completes; });
    RunFrames(1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenValueTest, TweenOfADestroyedObjectEndsQuietlyWithoutWritingToIt) {
    core::LogCapture log;
    auto& go = engine::GameObject::Create("tile");
    auto* transform = &go.transform();
    int sets = 0, completes = 0, kills = 0;
    // The lambdas hold a plain pointer to the transform. Naming it as the target is what ends the
    // tween before they would use it after the destruction.
    auto t = Tween::To([transform] { return transform->localPosition().y; },
                       [transform, &sets](float y) {
                           ++sets;
                           transform->setLocalPosition({0, y, 0});
                       },
                       10.0f, 1)
                 .SetTarget(transform)
                 .OnComplete([&] { ++completes; })
                 .OnKill([&] { ++kills; });
    RunFrames(10);
    EXPECT_EQ(sets, 10);
    engine::Object::Destroy(go);
    RunFrames(1); // the destruction takes effect at the end of this frame
    // The object is still alive during the frame just run, so the tween may write once more; the
    // count is taken after it.
    const int setsBefore = sets;
    RunFrames(60);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // OnKill runs even though the target has gone, while OnComplete does not.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(log.Contains(core::LogSeverity::Error, ""));
    EXPECT_FALSE(log.Contains(core::LogSeverity::Warning, ""));
}

TEST_F(TweenValueTest, CustomLivenessTestEndsTheTweenBeforeItsFirstStep) {
    bool alive = false;
    int reads = 0;
    // The comma expression counts a read and then returns the value.
    Tween::To([&] { return ++reads, value; }, [&](float v) { value = v; }, 10.0f, 1)
        .SetTarget(engine::TweenTarget(&value, [&] { return alive; }));
    RunFrames(5);
    // Liveness is tested before the start value is read, so a dead target's getter is never
    // called.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenValueTest, VirtualFloatAndDelayedCall) {
    std::vector<float> seen;
    Tween::Float(0, 1, 0.1f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    // The scale is set after both were made and still applies to the running tween.
    loop.clock().setTimeScale(0.25); // a delayed call runs on unscaled time unless told otherwise
    // Half a second of unscaled time is 30 frames, so the call is due on the next one.
    RunFrames(29);
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1);
    // At a quarter of the speed 0.1 s takes about 24 frames, hence more than 20 values; at full
    // speed there would be about six.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(TweenValueTest, PunchAndShakeSwingAroundTheStartAndEndOnIt) {
    Vector3 punched{1, 1, 1};
    Vector3 shaken{5, 5, 0};
    float maxPunch = 0, maxShake = 0;
    Tween::Punch([&] { return punched; }, [&](Vector3 v) { punched = v; }, {-0.2f, -0.2f, -0.2f}, 0.3f, 5, 2)
        .OnUpdate([&] { maxPunch = std::max(maxPunch, (punched - Vector3(1, 1, 1)).magnitude()); });
    Tween::Shake([&] { return shaken; }, [&](Vector3 v) { shaken = v; }, 0.2f, {8, 8, 0}, 15, 90, true)
        .OnUpdate([&] { maxShake = std::max(maxShake, (shaken - Vector3(5, 5, 0)).magnitude()); });
    // 30 frames cover both the 18 of the punch and the 12 of the shake.
    RunFrames(30);
    EXPECT_EQ(punched, Vector3(1, 1, 1));
    EXPECT_EQ(shaken, Vector3(5, 5, 0));
    EXPECT_GT(maxPunch, 0.05f);
    // The swing may not exceed the length of the given vector, 0.2 * sqrt(3), about 0.35; the
    // lower bound shows that it moved at all.
    EXPECT_LE(maxPunch, 0.2f * std::sqrt(3.0f) + kTolerance);
    EXPECT_GT(maxShake, 1);
    EXPECT_LE(maxShake, 8 * std::sqrt(2.0f) + kTolerance);
}

TEST_F(TweenValueTest, JumpArcsAboveTheLineAndLandsOnTheEnd) {
    Vector3 pos{0, 0, 0};
    float highest = 0;
    Tween::Jump([&] { return pos; }, [&](Vector3 v) { pos = v; }, {10, 0, 0}, 10, 1, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { highest = std::max(highest, pos.y); });
    // Frame 15 of 30 is the top of the single arc: half of the way along x and the full height of
    // 10.
    RunFrames(15);
    EXPECT_NEAR(pos.x, 5, kTolerance);
    EXPECT_NEAR(pos.y, 10, kTolerance);
    RunFrames(15);
    EXPECT_EQ(pos, Vector3(10, 0, 0));
    EXPECT_NEAR(highest, 10, kTolerance);
}

TEST_F(TweenValueTest, RelativePathRunsThroughItsWaypointsAtAnEvenSpeed) {
    Vector3 pos{100, 0, 0};
    // The waypoints are offsets from the start at x = 100. The first is the start itself and adds
    // no length; the other two add 10 each, so 20 units at speed 20 take one second.
    auto t = Tween::Path([&] { return pos; }, [&](Vector3 v) { pos = v; },
                         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 20)
                 .SetRelative()
                 .SetSpeedBased()
                 .SetEase(Ease::Linear);
    RunFrames(30); // 0.5 s at 20 units per second: 10 units along, the corner
    EXPECT_NEAR(pos.x, 110, 1e-3f);
    EXPECT_NEAR(pos.y, 0, 1e-3f);
    EXPECT_NEAR(t.Duration(), 1, kTolerance);
    RunFrames(30);
    EXPECT_EQ(pos, Vector3(110, 10, 0));
}

} // namespace
