/*
 * Pins how degrees are wrapped into -180..180 and 0..360, which way a turn between two angles
 * goes, and how degrees become a direction vector. The tests call free functions with literal
 * values and share no state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/utils/AngleHelpers.h"

namespace {
using namespace foundation;

TEST(AngleHelpersTest, NormalisedAngles) {
    const struct {
        float angle, to180, to360;
    } cases[] = {
        {540, 180, 180}, {-540, -180, 180}, {-30, -30, 330},  {720, 0, 360},
        {0, 0, 0},       {190, -170, 190},  {-190, 170, 170}, {360, 0, 360},
    };
    // A range end keeps its sign: 540 gives 180 but -540 gives -180. In the 0..360 form 720 ends
    // at 360, while 0 stays 0.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ToAngle180(c.angle), c.to180) << c.angle;
        EXPECT_FLOAT_EQ(ToAngle360(c.angle), c.to360) << c.angle;
    }
}

TEST(AngleHelpersTest, FarOffAnglesComeBackIntoRange) {
    for (float angle : {1e30f, -1e30f, 123456789.0f, -3.4e38f}) {
        const float a = ToAngle180(angle);
        EXPECT_GE(a, -180);
        EXPECT_LE(a, 180);
        const float b = ToAngle360(angle);
        EXPECT_GE(b, 0);
        EXPECT_LE(b, 360);
    }
    EXPECT_TRUE(std::isinf(ToAngle180(INFINITY)));
    EXPECT_FALSE(IsClockwise(0, 1e30f) && IsClockwise(1e30f, 0));
}

TEST(AngleHelpersTest, Clockwise) {
    // From 350 the short way to 10 is 20 degrees up across zero, so rising counts as clockwise.
    EXPECT_TRUE(IsClockwise(350, 10));
    EXPECT_FALSE(IsClockwise(10, 350));
    EXPECT_TRUE(IsClockwise(0, 90));
    EXPECT_FALSE(IsClockwise(45, 45));
}

TEST(AngleHelpersTest, DegreeToDirection) {
    const auto up = DegreeToDirection(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    const auto diag = DegreeToDirection(225);
    EXPECT_NEAR(diag.x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(diag.y, -std::sqrt(0.5f), 1e-6f);
}

} // namespace
