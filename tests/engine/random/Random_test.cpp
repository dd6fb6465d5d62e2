/*
 * Checks the static random generator: a seed fixes the sequence, integer ranges leave out their
 * second bound, and float ranges may include both. The generator's state is shared, so each test
 * seeds it first and its draws do not depend on test order.
 */
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace {
using engine::Random;

TEST(RandomTest, SameSeedRepeatsTheDraws) {
    // Mixes the three kinds of draw, so the order in which they use up the shared state must
    // repeat too.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::InitState(1234);
    const auto first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(4321);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndReachesEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // From -3 to 3 there are seven values; 2000 draws make a missed one practically impossible.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, IntegerRangeEdgeBounds) {
    Random::InitState(8);
    // An empty range gives its bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Random::Range(0, 1), 0);
        // Reversed bounds run the other way: (max, min].
        const int reversed = Random::Range(3, 0);
        EXPECT_GT(reversed, 0);
        EXPECT_LE(reversed, 3);
        // The widest range must not overflow.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        // The span is 4294967295, too large for a signed 32-bit int.
        EXPECT_LT(wide, INT_MAX);
        const int bits = Random::Range(-1, 1);
        EXPECT_TRUE(bits == -1 || bits == 0);
    }
}

TEST(RandomTest, FloatRangeIsClosedInEitherOrder) {
    Random::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        const float r = Random::Range(3.0f, 2.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

} // namespace
