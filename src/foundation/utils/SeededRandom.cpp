/*
 * Turns a 32-bit seed into a repeatable stream of numbers. The constructor fills slots 1 to 55 of
 * a table, and InternalSample walks two indices through it, overwriting one slot per draw. The
 * public methods scale those draws, so the number and order of calls decide what later calls
 * return.
 */
#include "foundation/utils/SeededRandom.h"

#include <random>
#include <stdexcept>

namespace foundation {
namespace {
// 32-bit two's complement arithmetic that wraps instead of overflowing.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t SystemSeed() {
    std::random_device device;
    return static_cast<std::int32_t>(device());
}
} // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // Negating INT32_MIN would overflow, so it becomes INT32_MAX. The sign is dropped: 5 and -5
    // give the same sequence.
    const std::int32_t s = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrapSub(MSEED, s);
    seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the 54 steps fill slots 1 to 54 once each: 21, 42, 8 and
        // so on.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, MBIG);
        mj = seedArray[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // Updated in place, so the order matters: slot 1 uses slot 32, but slot 25 uses the
            // slot 1 already changed in this pass.
            seedArray[i] = WrapSub(seedArray[i], seedArray[1 + (i + 30) % 55]);
            if (seedArray[i] < 0) seedArray[i] = WrapAdd(seedArray[i], MBIG);
        }
    }
    inext = 0;
    inextp = 21;
}

SeededRandom::SeededRandom() : SeededRandom(SystemSeed()) {}

std::int32_t SeededRandom::InternalSample() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    std::int32_t r = WrapSub(seedArray[inext], seedArray[inextp]);
    // Keeps the draw below MBIG, so that Sample stays under 1.
    if (r == MBIG) --r;
    if (r < 0) r = WrapAdd(r, MBIG);
    seedArray[inext] = r;
    return r;
}

double SeededRandom::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

double SeededRandom::SampleForLargeRange() {
    // Two draws, size first and sign second. The sum runs from 0 to 4294967292, so the quotient
    // stays below 1.
    std::int32_t a = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) a = -a;
    return (static_cast<double>(a) + 2147483646.0) / 4294967293.0;
}

std::int32_t SeededRandom::NextInt() {
    return InternalSample();
}

std::int32_t SeededRandom::NextInt(std::int32_t max) {
    if (max < 0) throw std::out_of_range("SeededRandom::NextInt: argument 'max' must not be negative");
    return static_cast<std::int32_t>(Sample() * max);
}

std::int32_t SeededRandom::NextInt(std::int32_t min, std::int32_t max) {
    if (min > max) throw std::out_of_range("SeededRandom::NextInt: argument 'min' must not exceed 'max'");
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    // A range up to INT32_MAX costs one draw, even when it is 0; -2000000000 to 2000000000 spans
    // 4000000000 and takes the two-draw path.
    if (range <= INT32_MAX) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + min;
    const auto scaled = static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(scaled + min)));
}

double SeededRandom::NextDouble() {
    return Sample();
}

} // namespace foundation
