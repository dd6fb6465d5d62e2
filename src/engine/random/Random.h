#pragma once
// The engine's shared random source for everything that need not repeat from a seed.
// Main thread only; tests call InitState to make a run repeatable.
#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the source from `seed`: the same seed gives the same draws.
    static void InitState(std::int32_t seed);

    // Integer in the half-open range [min, max); `min` when both are equal. With `max` < `min` the
    // range runs the other way: (max, min].
    static int Range(int min, int max);
    // Float in the closed range [min, max] (either order of the bounds).
    static float Range(float min, float max);
    // Float in the closed range [0, 1].
    static float Value();
};

} // namespace engine
