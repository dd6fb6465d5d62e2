// Animation curves: the presets, Hermite segments from tangents, steps, weighted (Bezier) segments,
// wrap modes and key editing.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

// Checks curve evaluation against values worked out by hand, then the key list itself. Most cases
// build a small curve, ask it for values at chosen times and compare them within a tolerance;
// clamped and stepped values are compared more strictly. Keys are given as time, value, incoming
// and outgoing tangent, then optional incoming and outgoing weights. The tests share no state
// beyond this tolerance, so they can run in any order.
constexpr float kTolerance = 1e-4f;

TEST(AnimationCurveTest, PresetsGiveTheirShapes) {
    // The line runs from time 0, value 2 to time 2, value 6, a slope of 2, so 0.5 gives 2 + 0.5 *
    // 2 = 3. Times outside the keys hold the nearest end value.
    const auto linear = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_NEAR(linear.Evaluate(0), 2, kTolerance);
    EXPECT_NEAR(linear.Evaluate(0.5f), 3, kTolerance);
    EXPECT_NEAR(linear.Evaluate(1.5f), 5, kTolerance);
    EXPECT_NEAR(linear.Evaluate(-1), 2, kTolerance) << "clamped before";
    EXPECT_NEAR(linear.Evaluate(9), 6, kTolerance) << "clamped after";

    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, kTolerance); // 3s² - 2s³
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, kTolerance);
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, kTolerance);

    const auto flat = AnimationCurve::Constant(0, 3, 7);
    // The times cover both ends, the inside and both outer sides, since a constant must not change
    // under clamping either.
    for (float t : {-1.0f, 0.0f, 1.3f, 3.0f, 5.0f})
        EXPECT_FLOAT_EQ(flat.Evaluate(t), 7) << t;

    // A curve without keys evaluates to 0 instead of failing, and a single key gives its value at
    // whatever time is asked.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 4)}).Evaluate(-5), 4.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentAndAnInfiniteOneMakesAStep) {
    // Up at slope 2, back down at slope 2: a hump through the middle.
    AnimationCurve hump({Keyframe(0, 0, 0, 2), Keyframe(1, 0, -2, 0)});
    // With both values 0, just the tangents count: halfway, each contributes 2 * 0.125, giving
    // 0.5. At a quarter they give 2 * 0.140625 + 2 * 0.046875 = 0.375.
    EXPECT_NEAR(hump.Evaluate(0.5f), 0.5f, kTolerance);
    EXPECT_NEAR(hump.Evaluate(0.25f), 0.375f, kTolerance);

    // Tangents are per second: a segment twice as long bulges twice as high.
    AnimationCurve wide({Keyframe(0, 0, 0, 2), Keyframe(2, 0, -2, 0)});
    // The tangents are scaled by the segment's length of 2, so each side gives 2 * 2 * 0.125 at
    // the middle and the sum is 1.
    EXPECT_NEAR(wide.Evaluate(1), 1.0f, kTolerance);

    const float inf = std::numeric_limits<float>::infinity();
    // The infinite outgoing tangent holds 1 up to the next key, and the value jumps to 5 exactly
    // at time 1. From there on both tangents are flat, so halfway between 5 and 9 the curve is at
    // 7.
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, 0, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    EXPECT_NEAR(step.Evaluate(1.5f), 7, kTolerance) << "the next segment is smooth again";
}

TEST(AnimationCurveTest, WeightedSidesBendTheSegmentByTheirWeights) {
    // A third on both sides is the same curve as no weights at all.
    AnimationCurve plain({Keyframe(0, 0, 1, 3), Keyframe(2, 4, -1, 0)});
    // Handles of one third put the control points at even steps in time, which makes the Bezier
    // parameter equal to the time fraction and the result equal to the Hermite form.
    AnimationCurve thirds(
        {Keyframe(0, 0, 1, 3, 1.0f / 3, 1.0f / 3), Keyframe(2, 4, -1, 0, 1.0f / 3, 1.0f / 3)});
    // Steps of 0.125 are exact in binary, so the loop reaches 2 itself and both end keys are
    // compared too.
    for (float t = 0; t <= 2; t += 0.125f)
        EXPECT_NEAR(thirds.Evaluate(t), plain.Evaluate(t), 1e-3f) << t;

    // Flat keys with long handles (weight 0.7) hug each node longer than the plain ease.
    AnimationCurve chart({Keyframe(0, 0, 0, 0, 0.7f, 0.7f), Keyframe(10, 10, 0, 0, 0.7f, 0.7f)});
    // Weight 0.7 puts the control times at 7 and 3, so the curve has to be solved for time first:
    // time 2.5 falls at a parameter of about 0.151, where 10 * (3s² - 2s³) is about 0.619.
    EXPECT_NEAR(chart.Evaluate(2.5f), 0.61867f, 1e-3f);
    EXPECT_NEAR(chart.Evaluate(1), 0.07733f, 1e-3f);
    EXPECT_NEAR(chart.Evaluate(5), 5, 1e-3f);
    // Equal weights make the curve symmetric about its middle, so the value at 7.5 is 10 minus the
    // one at 2.5.
    EXPECT_NEAR(chart.Evaluate(7.5f), 10 - 0.61867f, 1e-3f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 10, 10).Evaluate(2.5f), 1.5625f, kTolerance);

    // One weighted side alone: the out side of the first key.
    Keyframe a(0, 0, 0, 0);
    a.outWeight = 0.7f;
    // The side without a weight behaves as if it had one third: the control times are 7 and about
    // 6.67, and the value at 2.5 lies below the 0.61867 of the curve weighted on both sides.
    a.weightedMode = engine::WeightedMode::Out;
    AnimationCurve half({a, Keyframe(10, 10, 0, 0)});
    EXPECT_NEAR(half.Evaluate(2.5f), 0.51512f, 1e-3f);
}

TEST(AnimationCurveTest, WrapModesRepeatOrMirrorOutsideTheKeys) {
    struct Case {
        WrapMode pre, post;
        float time, expected;
    };
    // The curve is the line from 0 to 1, so the expected value is the time after wrapping. Loop
    // takes 3.75 to 0.75 and -0.25 to 0.75; PingPong runs back on odd passes, so 1.25 becomes 0.75
    // and 2.25 becomes 0.25.
    const Case cases[] = {
        {WrapMode::ClampForever, WrapMode::ClampForever, 1.25f, 1},
        {WrapMode::ClampForever, WrapMode::Loop, 1.25f, 0.25f},
        {WrapMode::ClampForever, WrapMode::Loop, 3.75f, 0.75f},
        {WrapMode::Loop, WrapMode::ClampForever, -0.25f, 0.75f},
        {WrapMode::ClampForever, WrapMode::PingPong, 1.25f, 0.75f},
        {WrapMode::ClampForever, WrapMode::PingPong, 2.25f, 0.25f},
        {WrapMode::PingPong, WrapMode::ClampForever, -0.25f, 0.25f},
        {WrapMode::Once, WrapMode::Once, -3, 0},
    };
    for (const Case& c : cases) {
        auto curve = AnimationCurve::Linear(0, 0, 1, 1);
        curve.setPreWrapMode(c.pre);
        curve.setPostWrapMode(c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, kTolerance)
            << "pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post) << " at " << c.time;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAsTheyAreEdited) {
    AnimationCurve curve;
    // AddKey returns the index where the key ended up, so adding time 0 after time 2 gives 0 again
    // and pushes the older key back.
    EXPECT_EQ(curve.AddKey(Keyframe(2, 20)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1) << "one key per time";
    ASSERT_EQ(curve.length(), 3);
    // The key at time 2 has moved to the last place, and the refused duplicate has left the list
    // as it was.
    EXPECT_EQ(curve[2].value, 20);

    // Moving a key can change its index: times 0, 1, 2 become 1, 2, 3, and the moved key is now at
    // 2. An index held from before the move would point at another key.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(curve[0].time, 1);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    curve.ClearKeys();
    EXPECT_EQ(curve.length(), 0);

    // Keys handed over as a whole are sorted as well, so callers need not order them.
    curve.setKeys({Keyframe(5, 1), Keyframe(-1, 2)});
    EXPECT_EQ(curve[0].time, -1);

    auto line = AnimationCurve::Linear(0, 0, 1, 2);
    ASSERT_EQ(line.AddKey(0.5f, 1), 1);
    EXPECT_NEAR(line[1].inTangent, 2, 1e-2f) << "a key added on the line takes its slope";
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-3f);
}

} // namespace
