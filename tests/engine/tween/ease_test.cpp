// The easing curves: ends, midpoints and the shapes that leave 0..1.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseCurves;

namespace {

// The duration is fixed at 1, so t is at once the time in seconds and the share of the cycle. An
// overshoot of 0 is a real setting, since it flattens OutBack into an out-cubic, so the default
// has to be a value no curve test passes on purpose: -1.
float At(Ease e, float t, float overshoot = -1, float period = 0) {
    return EaseCurves::Evaluate(e, t, 1, overshoot, period);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum by number, so it relies on the curves being numbered without gaps
    // from Linear to InOutFlash. A curve placed after InOutFlash would not be reached here.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(At(e, 0), 0, 1e-5f);
        EXPECT_NEAR(At(e, 1), 1, 1e-5f);
        // Seconds, not shares: a 2 s cycle is halfway at 1 s.
        EXPECT_NEAR(EaseCurves::Evaluate(e, 1, 2), At(e, 0.5f), 1e-5f);
    }
}

TEST(EaseTest, MidpointsOfTheCurves) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // Each value follows from the curve's formula at one half. OutQuint gives 1 - 0.5^5 = 31/32,
    // InExpo gives 2^(10 * (0.5 - 1)) = 1/32, and OutBounce is in its second arc there: 7.5625 *
    // (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InQuad, 0.25f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InSine, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuint, 1 - 1.0f / 32},
        {Ease::InExpo, 1.0f / 32},
        {Ease::OutExpo, 1 - 1.0f / 32},
        {Ease::InCirc, 1 - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
        {Ease::Unset, 0.75f}, // the default is OutQuad
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(At(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsAndElasticSwingsPastTheEnd) {
    EXPECT_LT(At(Ease::InBack, 0.2f), 0);
    EXPECT_GT(At(Ease::OutBack, 0.6f), 1);
    EXPECT_GT(At(Ease::OutBack, 0.6f, 3), At(Ease::OutBack, 0.6f)); // more overshoot
    // With the overshoot gone, 1 + (t - 1)^3 remains, which is 1 - 0.125 at one half.
    EXPECT_NEAR(At(Ease::OutBack, 0.5f, 0), 0.875f, 1e-5f);         // no overshoot: out-cubic
    // The swing's peak lies somewhere inside the curve, so 101 samples look for it instead of one
    // fixed time.
    float highest = 0;
    for (int i = 0; i <= 100; ++i)
        highest = std::fmax(highest, At(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.1f);
    float lowest = 0;
    for (int i = 0; i <= 100; ++i)
        lowest = std::fmin(lowest, At(Ease::InElastic, i / 100.0f));
    EXPECT_LT(lowest, -0.1f);
}

TEST(EaseTest, FlashCountDecidesWhereItEnds) {
    // One flash is the plain curve; an even count comes back to the start.
    EXPECT_NEAR(At(Ease::InOutFlash, 0.3f, 1), At(Ease::InOutQuad, 0.3f), 1e-5f);
    // Leaving the count out has to act as one flash too.
    EXPECT_NEAR(At(Ease::InOutFlash, 0.3f), At(Ease::InOutQuad, 0.3f), 1e-5f);
    EXPECT_NEAR(At(Ease::Flash, 1, 2), 0, 1e-5f);
    EXPECT_NEAR(At(Ease::Flash, 0.5f, 2), 1, 1e-5f);
    // Two flashes are one rise and one fall of half the cycle each, so 0.75 is halfway down. A
    // third flash rises again and ends at 1.
    EXPECT_NEAR(At(Ease::Flash, 0.75f, 2), 0.5f, 1e-5f);
    EXPECT_NEAR(At(Ease::Flash, 1, 3), 1, 1e-5f);
    // A quarter of the cycle is half of the first of two flashes, and out-quad at 0.5 is 0.75.
    EXPECT_NEAR(At(Ease::OutFlash, 0.25f, 2), 0.75f, 1e-5f);
}

} // namespace
