#include "engine/random/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

// Uniform in [0, n) for 1 <= n <= 2^32; the modulo bias of a 64-bit draw is below 2^-32.
std::uint64_t Below(std::uint64_t n) {
    return Generator()() % n;
}
} // namespace

void Random::InitState(std::int32_t seed) {
    Generator().seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // The span fits 33 bits at most, so work in 64 bits and come back into int range at the end.
    const std::int64_t lo = min, hi = max;
    if (min < max)
        return static_cast<int>(lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo))));
    return static_cast<int>(lo - static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(lo - hi))));
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding must not push the draw outside its closed range.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: exact in a float and reaches both 0 and 1.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(kSteps);
}

} // namespace engine
