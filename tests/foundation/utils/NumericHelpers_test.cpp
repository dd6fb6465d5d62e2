/*
 * Checks powers, clamping, range tests, interpolation and random chance at their edges, including
 * where the integer and floating overloads part ways: integer powers wrap on overflow, and only
 * the floating range test accepts its bounds in either order.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "foundation/utils/NumericHelpers.h"

namespace {
using namespace foundation;

TEST(NumericHelpersTest, Pow) {
    EXPECT_EQ(Pow(2, 10), 1024);
    EXPECT_EQ(Pow(5, 0), 1);
    // A negative exponent is treated like 0 in the integer form.
    EXPECT_EQ(Pow(5, -3), 1);
    EXPECT_EQ(Pow(2, 31), INT_MIN);
    // 3^21 is 10460353203, whose low 32 bits are 1870418611. Taking off another 2^32 leaves those
    // bits alone, so the cast still lands on 1870418611.
    EXPECT_EQ(Pow(3, 21), static_cast<int>(10460353203LL % 4294967296LL - 4294967296LL));
    EXPECT_EQ(Pow(-3, 3), -27);
    EXPECT_FLOAT_EQ(Pow(1.5f, 3), 3.375f);
    EXPECT_EQ(Pow(2.5, 0), 1.0);
    EXPECT_DOUBLE_EQ(Pow(0.5, 4), 0.0625);
}

TEST(NumericHelpersTest, ClampAndBetween) {
    EXPECT_EQ(Clamp(5.0, 0.0, 3.0), 3.0);
    EXPECT_EQ(Clamp(-1.0, 0.0, 3.0), 0.0);
    EXPECT_EQ(Clamp(2.0, 0.0, 3.0), 2.0);

    EXPECT_TRUE(Between(5, 1, 10, true));
    EXPECT_TRUE(Between(10, 1, 10, true));
    EXPECT_FALSE(Between(10, 1, 10, false));
    EXPECT_FALSE(Between(5, 10, 1, true)); // integer bounds are not reordered
    EXPECT_TRUE(Between(5.0f, 10.0f, 1.0f, true));
    EXPECT_FALSE(Between(10.0f, 10.0f, 1.0f, false));
    EXPECT_TRUE(Between(10.0f, 10.0f, 1.0f, true));
}

TEST(NumericHelpersTest, AddRangeLerpRemap) {
    EXPECT_EQ(AddRange({1, 2}, {3}), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(AddRange({}, {}).empty());
    // The fraction comes first and is held to 0..1, so 1.5 stops at the end value.
    EXPECT_EQ(Lerp(1.5f, 0, 10), 10);
    EXPECT_EQ(Lerp(-1.0f, 0, 10), 0);
    EXPECT_DOUBLE_EQ(Lerp(0.25f, 100, 200), 125);
    EXPECT_FLOAT_EQ(RemapClamped(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(RemapClamped(20, 0, 10, 100, 200), 200);
    EXPECT_FLOAT_EQ(RemapClamped(-5, 0, 10, 100, 200), 100);
    // (2 - 10) / (0 - 10) = 0.8.
    EXPECT_FLOAT_EQ(RemapClamped(2, 10, 0, 0, 1), 0.8f); // a falling input range
}

TEST(NumericHelpersTest, RandomChance) {
    // The fixed seed makes the count repeatable. One in four of 4000 draws is 1000, and the
    // tolerance of 100 is over three standard deviations.
    engine::Random::InitState(5);
    int hits = 0;
    for (int i = 0; i < 4000; ++i)
        hits += RandomChance(1, 4) ? 1 : 0;
    EXPECT_NEAR(hits, 1000, 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(RandomChance(4, 4));
        EXPECT_FALSE(RandomChance(-1, 4));
    }
}

} // namespace
