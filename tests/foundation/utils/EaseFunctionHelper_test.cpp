/*
 * Checks the easing functions at their ends, at known points, and for overshoot, continuity and
 * the vector forms. A table pairs the (start, end, t) form of a curve with its one-argument form,
 * so the common rules run over the whole table in one loop. The exponential curves are tested
 * apart because they miss their ends, and Punch because it swings around 0 instead of running
 * between two values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/utils/EaseFunctionHelper.h"

namespace {
using foundation::EaseFunctionHelper;
using Curve = float (*)(float, float, float);
using UnitCurve = float (*)(float);

struct NamedCurve {
    const char* name;
    Curve curve;
    UnitCurve unit;
};

// The same qualified name is written twice; the pointer type of the member being initialised
// selects the three-argument or the one-argument overload. The stringised name labels failures.
#define CURVE(name)                                                                                          \
    NamedCurve {                                                                                             \
#name, &EaseFunctionHelper::name, &EaseFunctionHelper::name                                          \
    }
// A curve belongs in this table only if it meets its start at 0 and its end at 1 within 1e-5.
const NamedCurve kPinnedCurves[] = {
    CURVE(Linear),           CURVE(Spring),         CURVE(EaseInQuad),      CURVE(EaseOutQuad),
    CURVE(EaseInOutQuad),    CURVE(EaseInCubic),    CURVE(EaseOutCubic),    CURVE(EaseInOutCubic),
    CURVE(EaseInQuart),      CURVE(EaseOutQuart),   CURVE(EaseInOutQuart),  CURVE(EaseInQuint),
    CURVE(EaseOutQuint),     CURVE(EaseInOutQuint), CURVE(EaseInSine),      CURVE(EaseOutSine),
    CURVE(EaseInOutSine),    CURVE(EaseInCirc),     CURVE(EaseOutCirc),     CURVE(EaseInOutCirc),
    CURVE(EaseInBounce),     CURVE(EaseOutBounce),  CURVE(EaseInOutBounce), CURVE(EaseInBack),
    CURVE(EaseOutBack),      CURVE(EaseInOutBack),  CURVE(EaseInElastic),   CURVE(EaseOutElastic),
    CURVE(EaseInOutElastic), CURVE(Slerp),
};
#undef CURVE

TEST(EaseFunctionHelperTest, CurvesRunFromStartToEnd) {
    for (const auto& c : kPinnedCurves) {
        EXPECT_NEAR(c.curve(3, 11, 0), 3, 1e-5f) << c.name;
        EXPECT_NEAR(c.curve(3, 11, 1), 11, 1e-5f) << c.name;
        // A falling range below zero catches a curve that assumes end > start. Both ranges are
        // shorter than 180, so Slerp has no shorter way round and ends on the given number too.
        EXPECT_NEAR(c.curve(-2, -7, 1), -7, 1e-5f) << c.name;
        // The one-argument form is the curve from 0 to 1.
        for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f})
            EXPECT_EQ(c.unit(t), c.curve(0, 1, t)) << c.name;
    }
}

TEST(EaseFunctionHelperTest, ExponentialCurvesDoNotPinTheirEnds) {
    // 2^(10 * (t - 1)) is 2^-10 = 1 / 1024 at t = 0, and nothing corrects it; the in-out form
    // halves that to 1 / 2048. A caller that needs the exact end value must set it after the last
    // step.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInExpo(0, 1, 0), 1.0f / 1024);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseOutExpo(0, 1, 1), 1023.0f / 1024);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutExpo(0, 1, 0), 1.0f / 2048);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutExpo(0, 1, 1), 2047.0f / 2048);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutExpo(0, 1, 0.5f), 0.5f);
}

TEST(EaseFunctionHelperTest, KnownValues) {
    EXPECT_EQ(EaseFunctionHelper::Linear(0, 10, 1.5f), 10);
    EXPECT_EQ(EaseFunctionHelper::Linear(0, 10, -1), 0);
    EXPECT_EQ(EaseFunctionHelper::Spring(0, 10, 2), EaseFunctionHelper::Spring(0, 10, 1));
    // Unlike Linear and Spring above, this curve does not clamp t: 10 * 2 * 2 = 40.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInQuad(0, 10, 2), 40);
    // From 350 to 10 the short way is +20, so halfway is 360, which is not wrapped to 0. In the
    // other direction it is -20, and halfway is 0.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(10, 20, 0.5f), 15);
    // The second arc applies here: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseOutBounce(0, 1, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutQuad(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutCubic(0, 2, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutElastic(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::EaseInOutBounce(0, 1, 0.5f), 0.5f);
    // A sine with period 0.3 under a decay of 2^(-10 * t): at 0.5 the decay is 2^-5 and the phase
    // 0.5 * 2 * pi / 0.3.
    EXPECT_NEAR(EaseFunctionHelper::Punch(1, 0.5f), std::pow(2.0f, -5.0f) * std::sin(3.14159265f / 0.3f),
                1e-6f);
    EXPECT_EQ(EaseFunctionHelper::Punch(3, 0), 0);
    // At t = 1 the decaying sine would still leave about 0.0025 for an amplitude of 3, so the
    // exact 0 needs a case of its own.
    EXPECT_EQ(EaseFunctionHelper::Punch(3, 1), 0);
}

TEST(EaseFunctionHelperTest, BackCurvesOvershoot) {
    // These curves leave the range between start and end on their way, so a target that cannot
    // take such values needs its own clamp.
    EXPECT_LT(EaseFunctionHelper::EaseInBack(0, 1, 0.2f), 0);
    EXPECT_GT(EaseFunctionHelper::EaseOutBack(0, 1, 0.8f), 1);
    EXPECT_LT(EaseFunctionHelper::EaseInOutBack(0, 1, 0.1f), 0);
    EXPECT_GT(EaseFunctionHelper::EaseInOutBack(0, 1, 0.9f), 1);
}

TEST(EaseFunctionHelperTest, BounceStaysWithinRangeAndIsContinuous) {
    float previous = EaseFunctionHelper::EaseOutBounce(0, 1, 0);
    for (int i = 1; i <= 1000; ++i) {
        const float v = EaseFunctionHelper::EaseOutBounce(0, 1, i / 1000.0f);
        EXPECT_GE(v, -1e-6f);
        EXPECT_LE(v, 1 + 1e-6f);
        // The steepest slope is 5.5, at the end of the first arc, or 0.0055 per step of 0.001. A
        // larger jump than 0.02 would mean that two arcs do not meet.
        EXPECT_LT(std::fabs(v - previous), 0.02f) << i;
        previous = v;
    }
}

TEST(EaseFunctionHelperTest, VectorFormsWorkPerComponent) {
    // Each component has a different range, so one computed from another's start or end would show
    // up.
    const engine::Vector3 a{0, 10, -4}, b{2, 20, 4};
    const auto in = EaseFunctionHelper::EaseInSine(a, b, 0.3f);
    const auto out = EaseFunctionHelper::EaseOutSine(a, b, 0.3f);
    const auto circ = EaseFunctionHelper::EaseOutCirc(a, b, 0.3f);
    EXPECT_EQ(in.y, EaseFunctionHelper::EaseInSine(10.0f, 20.0f, 0.3f));
    EXPECT_EQ(out.z, EaseFunctionHelper::EaseOutSine(-4.0f, 4.0f, 0.3f));
    EXPECT_EQ(circ.x, EaseFunctionHelper::EaseOutCirc(0.0f, 2.0f, 0.3f));
    EXPECT_EQ(EaseFunctionHelper::EaseOutCirc(a, b, 1), b);
}

} // namespace
