/*
 * Checks a seeded generator in two ways: against fixed number lists, and draw by draw against a
 * second implementation of the same algorithm kept in this test. Both generators hold state that
 * advances with each sample, so a comparison only works when the two start from the same seed and
 * take samples in step. The fixed lists also guard against a mistake common to both
 * implementations. The remaining cases cover derived draws, the widest range, bad arguments and
 * the unseeded form.
 */
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/SeededRandom.h"

namespace {
using foundation::SeededRandom;

// The subtractive generator written out again straight from its description, in 64-bit arithmetic
// brought back to 32-bit two's complement after every step, to cross-check the implementation.
std::int64_t Wrap(std::int64_t v) {
    // The unsigned cast keeps the low 32 bits and the signed cast reads them as two's complement,
    // so 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Holds 55 numbers in slots 1 to 55; slot 0 takes no part in the draws. The constructor fills and
// mixes the table, and Raw replaces one slot per draw.
class Reference {
public:
    explicit Reference(std::int32_t seed) {
        const std::int64_t mbig = 2147483647;
        // The seed's sign is dropped. INT32_MIN has no positive 32-bit counterpart and takes
        // INT32_MAX instead, and widening before the negation avoids overflow for the rest.
        const std::int64_t s = seed == INT32_MIN ? mbig : (seed < 0 ? -std::int64_t{seed} : seed);
        std::int64_t mj = Wrap(161803398 - s);
        a_[55] = mj;
        std::int64_t mk = 1;
        for (int i = 1; i <= 54; ++i) {
            // 21 and 55 share no factor, so the slots 21, 42, 8 and so on reach each of 1 to 54
            // exactly once.
            const int ii = (21 * i) % 55;
            a_[ii] = mk;
            mk = Wrap(mj - mk);
            if (mk < 0) mk = Wrap(mk + mbig);
            mj = a_[ii];
        }
        for (int pass = 0; pass < 4; ++pass)
            for (int i = 1; i <= 55; ++i) {
                // The table is changed in place, so later slots in a pass already see mixed values
                // and the loop order is part of the result. Slot 1 pairs with slot 32, and slot 25
                // with slot 1.
                a_[i] = Wrap(a_[i] - a_[1 + (i + 30) % 55]);
                if (a_[i] < 0) a_[i] = Wrap(a_[i] + mbig);
            }
    }
    std::int64_t Raw() {
        // Both indices run through 1 to 55 and wrap back to 1, staying 21 slots apart.
        if (++inext_ == 56) inext_ = 1;
        if (++inextp_ == 56) inextp_ = 1;
        std::int64_t r = Wrap(a_[inext_] - a_[inextp_]);
        // Lowering the top value by one keeps samples within 0 to 2147483646, which is what holds
        // the derived fraction below 1.
        if (r == 2147483647) r = 2147483646;
        if (r < 0) r = Wrap(r + 2147483647);
        a_[inext_] = r;
        return r;
    }

private:
    std::int64_t a_[56] = {};
    int inext_ = 0, inextp_ = 21;
};

// The generator is taken by reference because the draws must advance the caller's state.
std::vector<int> Draws(SeededRandom& random, int count, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.NextInt(max));
    return out;
}

TEST(SeededRandomTest, KnownSequences) {
    SeededRandom zero(0);
    EXPECT_EQ(Draws(zero, 10, 100), (std::vector<int>{72, 81, 76, 55, 20, 55, 90, 44, 97, 27}));

    SeededRandom seven(7);
    std::vector<int> ranged;
    for (int i = 0; i < 10; ++i)
        ranged.push_back(seven.NextInt(-5, 5));
    // The lower bound can be drawn and the upper cannot: -5 appears, 5 does not.
    EXPECT_EQ(ranged, (std::vector<int>{-2, 3, 1, -5, -2, 1, -5, 4, 3, 3}));
}

TEST(SeededRandomTest, RawSamplesMatchTheAlgorithmForManySeeds) {
    // The seeds cover both signs, both int limits and both sides of the constant 161803398, where
    // the first table value turns negative. 500 draws go round the 55 slots about nine times.
    for (std::int32_t seed : {0, 1, -1, 42, 161803398, 161803399, -123456789, INT32_MAX, INT32_MIN}) {
        SeededRandom random(seed);
        Reference reference(seed);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(random.NextInt(), reference.Raw()) << "seed " << seed << " draw " << i;
    }
}

TEST(SeededRandomTest, SignOfTheSeedDoesNotMatter) {
    SeededRandom a(12345), b(-12345);
    EXPECT_EQ(Draws(a, 50, 1000000), Draws(b, 50, 1000000));
    SeededRandom lowest(INT32_MIN), highest(INT32_MAX);
    EXPECT_EQ(Draws(lowest, 50, 1000000), Draws(highest, 50, 1000000));
}

TEST(SeededRandomTest, DerivedDrawsScaleTheRawSample) {
    SeededRandom random(99);
    Reference reference(99);
    for (int i = 0; i < 100; ++i) {
        // Multiplies by the reciprocal instead of dividing, since the comparison is exact and a
        // division could differ in the last bit.
        const double fraction = static_cast<double>(reference.Raw()) * (1.0 / 2147483647.0);
        const double d = random.NextDouble();
        EXPECT_EQ(d, fraction);
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    SeededRandom small(5);
    EXPECT_EQ(small.NextInt(0), 0);
    EXPECT_EQ(small.NextInt(9, 9), 9);
}

TEST(SeededRandomTest, LargeRangeUsesTwoSamples) {
    SeededRandom random(3);
    Reference reference(3);
    for (int i = 0; i < 200; ++i) {
        // Two named samples fix their order: the first gives the size and an even second one makes
        // it negative. Adding 2147483646 moves the sum to 0..4294967292, so dividing by 4294967293
        // stays below 1 and INT32_MAX is not reached.
        std::int64_t a = reference.Raw();
        const std::int64_t b = reference.Raw();
        if (b % 2 == 0) a = -a;
        const double d = (static_cast<double>(a) + 2147483646.0) / 4294967293.0;
        const std::int64_t range = std::int64_t{INT32_MAX} - INT32_MIN;
        const auto expected = static_cast<std::int32_t>(static_cast<std::int64_t>(d * range) + INT32_MIN);
        const std::int32_t value = random.NextInt(INT32_MIN, INT32_MAX);
        ASSERT_EQ(value, expected);
        ASSERT_LT(value, INT32_MAX);
    }
}

TEST(SeededRandomTest, BadArgumentsThrowAndLeaveTheStateAlone) {
    SeededRandom random(11), untouched(11);
    EXPECT_THROW(random.NextInt(-1), std::out_of_range);
    EXPECT_THROW(random.NextInt(5, 4), std::out_of_range);
    // Equal sequences afterwards show that the rejected calls used up no sample.
    EXPECT_EQ(Draws(random, 20, 1000), Draws(untouched, 20, 1000));
}

TEST(SeededRandomTest, UnseededGeneratorsStayInRange) {
    // No seed is given, so only the range can be checked, not the values.
    SeededRandom random;
    for (int i = 0; i < 100; ++i) {
        const int v = random.NextInt(10);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
}

} // namespace
