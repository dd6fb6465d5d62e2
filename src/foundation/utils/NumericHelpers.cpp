/*
 * Provides small arithmetic helpers that keep no state of their own. RandomChance is the exception
 * to repeatable results, since it draws from the engine's random generator.
 */
#include "foundation/utils/NumericHelpers.h"

#include <algorithm>

#include "engine/random/Random.h"

namespace foundation {

std::int32_t Pow(std::int32_t val, std::int32_t pow) {
    // Unsigned arithmetic gives the 32-bit wrap-around without overflow; squaring gives the same
    // product as repeated multiplication modulo 2^32.
    std::uint32_t result = 1;
    std::uint32_t base = static_cast<std::uint32_t>(val);
    for (std::uint32_t n = pow > 0 ? static_cast<std::uint32_t>(pow) : 0; n != 0; n >>= 1) {
        // For 3 to the power 5 (binary 101), the first pass makes result 3, the second only
        // squares base to 81, and the third makes 3 * 81 = 243.
        if (n & 1) result *= base;
        base *= base;
    }
    return static_cast<std::int32_t>(result);
}

// Multiplies one step at a time, so rounding builds up in step order and the time grows with
// `pow`.
float Pow(float val, std::int32_t pow) {
    float result = 1;
    for (std::int32_t i = 0; i < pow; ++i)
        result *= val;
    return result;
}

double Pow(double val, std::int32_t pow) {
    double result = 1;
    for (std::int32_t i = 0; i < pow; ++i)
        result *= val;
    return result;
}

// A not-a-number `val` fails both tests and is returned unchanged.
double Clamp(double val, double min, double max) {
    if (val < min) return min;
    if (val > max) return max;
    return val;
}

bool Between(std::int32_t x, std::int32_t min, std::int32_t max, bool inclusive) {
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

bool Between(float x, float min, float max, bool inclusive) {
    // The bounds are by-value copies, so the swap does not reach the caller; 3 lies between 5 and
    // 1 here, but not in the integer form.
    if (min > max) std::swap(min, max);
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

std::vector<std::int32_t> AddRange(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    std::vector<std::int32_t> result;
    result.reserve(a.size() + b.size());
    result.insert(result.end(), a.begin(), a.end());
    result.insert(result.end(), b.begin(), b.end());
    return result;
}

double Lerp(float t, double start, double end) {
    return start + (end - start) * static_cast<double>(std::clamp(t, 0.0f, 1.0f));
}

float RemapClamped(float aValue, float aIn1, float aIn2, float aOut1, float aOut2) {
    // A descending input range works too: 2.5 on 10..0 gives t = 0.75.
    const float t = (aValue - aIn1) / (aIn2 - aIn1);
    if (t > 1) return aOut2;
    if (t < 0) return aOut1;
    return aOut1 + t * (aOut2 - aOut1);
}

bool RandomChance(float numerator, float denominator) {
    // A numerator at or above a positive denominator always succeeds, as no draw exceeds the
    // denominator.
    return numerator >= engine::Random::Range(0.0f, denominator);
}

} // namespace foundation
