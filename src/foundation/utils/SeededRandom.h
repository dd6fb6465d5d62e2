#pragma once
// Knuth's subtractive generator (the ran3 form). Stored word positions point into lists ordered by
// shuffles from this generator, so its sequence for a seed must never change.
#include <array>
#include <cstdint>

namespace foundation {

class SeededRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    explicit SeededRandom(std::int32_t seed);
    // Seeded from operating-system randomness; not meant to repeat.
    SeededRandom();

    // 0 .. 2147483646.
    std::int32_t NextInt();
    // 0 .. max - 1 (0 when max is 0). Throws std::out_of_range for a negative max.
    std::int32_t NextInt(std::int32_t max);
    // min .. max - 1 (min when equal). Throws std::out_of_range when min > max.
    std::int32_t NextInt(std::int32_t min, std::int32_t max);
    // [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<std::int32_t, 56> seedArray{};
    std::int32_t inext = 0;
    std::int32_t inextp = 0;
};

} // namespace foundation
