/*
 * Checks the vector helpers against values worked out by hand: component shuffles, angles in
 * degrees, centimetre offsets, rounding, distances to lines and random directions. No scene is
 * needed. The random test alone depends on shared state, the engine's generator, and seeds it
 * first. The two-component and three-component angle functions follow different rules and have a
 * test each.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "foundation/utils/VectorHelpers.h"

namespace {
using namespace foundation;
using engine::Ray;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

// Compares axis by axis, so a failure names the axis that is off. It is reported at the line in
// here, not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorHelpersTest, Swizzles) {
    EXPECT_EQ(xy0({1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(x0y({1, 2}), Vector3(1, 0, 2));
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(xy(v), Vector2(1, 2));
    EXPECT_EQ(xz(v), Vector2(1, 3));
    EXPECT_EQ(yz(v), Vector2(2, 3));
    EXPECT_EQ(zy(v), Vector2(3, 2));
    EXPECT_EQ(x0z(v), Vector3(1, 0, 3));
    EXPECT_EQ(Abs(Vector2{-1, 2}), Vector2(1, 2));
    EXPECT_EQ(Abs(Vector3{-1, 2, -3}), Vector3(1, 2, 3));
    EXPECT_EQ(Abs(Vector4{-1, 2, -3, -4}), Vector4(1, 2, 3, 4));
}

TEST(VectorHelpersTest, TwoComponentAngles) {
    // Results run from above -90 up to 270 rather than from -180 to 180: (-1, -1) gives 225 and
    // (1, -1) gives -45. An x as small as 0.000001 counts as zero and gives 180, like the zero
    // vector.
    const struct {
        Vector2 v;
        float angle;
    } cases[] = {
        {{0, -1}, 270}, {{-1, 0}, 180}, {{1, 1}, 45},    {{0, 0}, 180},  {{1, 0}, 0},
        {{0, 1}, 90},   {{1, -1}, -45}, {{-1, -1}, 225}, {{-1, 1}, 135}, {{0.000001f, 0}, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ToAngle(c.v), c.angle, 1e-4f) << c.v.x << "," << c.v.y;
    // The arguments are directions, and the result is the turn between them. Taken as points, the
    // way from one to the other would be (-1, 1), or 135 degrees.
    EXPECT_NEAR(AngleTo(Vector2{1, 0}, Vector2{0, 1}), 90, 1e-4f);

    const auto r = Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    const auto back = Rotate({2, 3}, -30);
    const auto again = Rotate(back, 30);
    EXPECT_NEAR(again.x, 2, 1e-5f);
    EXPECT_NEAR(again.y, 3, 1e-5f);
}

TEST(VectorHelpersTest, ScreenCentimetres) {
    // At 160 dots per inch, 2.54 cm are 160 pixels and -1.27 cm are -80, which gives 10 + 160 and
    // 20 - 80.
    const auto moved = AddScreenSpaceCm({10, 20}, {2.54f, -1.27f}, 160);
    EXPECT_FLOAT_EQ(moved.x, 170);
    EXPECT_FLOAT_EQ(moved.y, -60);
}

TEST(VectorHelpersTest, ThreeComponentAngles) {
    // Here the arguments are points. The result is the angle between the x axis and the way to the
    // second point, negative when that point lies lower.
    EXPECT_NEAR(AngleTo(Vector3{0, 0, 0}, Vector3{-1, 0, 0}), 180, 1e-4f);
    EXPECT_NEAR(AngleTo(Vector3{0, 0, 0}, Vector3{0, -1, 0}), -90, 1e-4f);
    EXPECT_EQ(AngleTo(Vector3{1, 2, 3}, Vector3{1, 2, 3}), 0);
    EXPECT_NEAR(AngleTo(Vector3{1, 1, 0}, Vector3{2, 2, 0}), 45, 1e-4f);
    EXPECT_NEAR(AngleTo(Vector3{0, 0, 0}, Vector3{0, 0, 5}), 90, 1e-4f); // equal heights count as positive
}

TEST(VectorHelpersTest, ApproximatelyAndToInt) {
    EXPECT_TRUE(Approximately({0, 0, 0}, {0.1f, 0, 0}, 0.2f));
    EXPECT_FALSE(Approximately({0, 0, 0}, {0.3f, 0, 0}, 0.2f));
    // The tolerance itself is excluded: a distance equal to it is not a match.
    EXPECT_FALSE(Approximately({0, 0, 0}, {0.2f, 0, 0}, 0.2f));
    // With true, halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. With false the
    // value is floored, so -2.5 gives -3.
    EXPECT_EQ(ToInt({2.5f, 3.5f, -2.5f}, true), Vector3Int(2, 4, -2));
    EXPECT_EQ(ToInt({2.5f, 3.5f, -2.5f}, false), Vector3Int(2, 3, -3));
    EXPECT_EQ(ToInt({1.6f, -0.4f, 0}, true), Vector3Int(2, 0, 0));
}

TEST(VectorHelpersTest, Lines) {
    const Vector3 origin{1, 1, 0};
    EXPECT_FLOAT_EQ(DistanceToLine({5, 4, 0}, origin, {1, 0, 0}), 3);
    // Without a unit direction the result scales with its length; a ray normalises.
    EXPECT_FLOAT_EQ(DistanceToLine({5, 4, 0}, origin, {2, 0, 0}), 6);
    EXPECT_FLOAT_EQ(DistanceToLine({5, 4, 0}, Ray(origin, {2, 0, 0})), 3);
    // Unlike the plain distance, this result does not depend on the direction's length: the offset
    // of 4 along x lands on 1 + 4 = 5 even with a direction of length 3.
    ExpectNear(NearestPointOnLine({5, 4, 0}, origin, {3, 0, 0}), {5, 1, 0});
    ExpectNear(NearestPointOnLine({5, 4, 7}, Ray(origin, {0, 0, 1})), {1, 1, 7});
    // A degenerate direction leaves the origin.
    ExpectNear(NearestPointOnLine({5, 4, 7}, origin, {0, 0, 0}), origin);
}

TEST(VectorHelpersTest, RandomDirections) {
    engine::Random::InitState(31);
    float sumX = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_NEAR(RandomVector2().magnitude(), 1, 1e-5f);
        const auto v3 = RandomVector3();
        EXPECT_NEAR(v3.magnitude(), 1, 1e-5f);
        // For evenly spread directions the mean of 2000 x values has a standard deviation of about
        // 0.013, so the limit of 0.05 is wide, and the fixed seed makes the outcome repeatable.
        sumX += v3.x;
        EXPECT_NEAR(RandomVector4().magnitude(), 1, 1e-5f);
        const auto p = GetRandomPositionOnCircle({1, 2, 3}, 4);
        EXPECT_NEAR((xy(p) - Vector2{1, 2}).magnitude(), 4, 1e-4f);
        EXPECT_EQ(p.z, 3);
    }
    // Directions spread over both signs instead of clustering.
    EXPECT_NEAR(sumX / 2000, 0, 0.05f);
}

} // namespace
