/*
 * Holds the non-template helpers: a weighted index draw and two random sequence fillers, all
 * drawing from the shared engine::Random.
 */
#include "foundation/utils/CollectionHelpers.h"

#include <climits>

namespace foundation {

int GetPriorityRandomIndex(const std::vector<int>& weights) {
    if (weights.empty()) return -1;
    // Summed wide so that large weights cannot overflow; the draw bound stays within int.
    std::int64_t total = 0;
    for (int w : weights)
        total += w;
    // The upper bound of the integer Range is exclusive, so the added 1 lets r reach the total.
    const std::int64_t bound = std::clamp<std::int64_t>(total + 1, INT_MIN, INT_MAX);
    const std::int64_t r = engine::Random::Range(0, static_cast<int>(bound));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights {1, 3} and r = 2, the sum 1 falls short and 4 reaches it, giving index 1.
        if (running >= r) return static_cast<int>(i);
    }
    return -1;
}

std::vector<float> RandomFloatSequence(int length, float minVal, float maxVal) {
    // Checked before the cast, which would turn a negative length into a huge size.
    if (length < 0) throw std::length_error("RandomFloatSequence: argument 'length' must not be negative");
    std::vector<float> values(static_cast<std::size_t>(length));
    for (auto& v : values)
        v = engine::Random::Range(minVal, maxVal);
    return values;
}

std::vector<int> RandomIntSequence(int length, int minVal, int maxVal) {
    if (length < 0) throw std::length_error("RandomIntSequence: argument 'length' must not be negative");
    std::vector<int> values(static_cast<std::size_t>(length));
    for (auto& v : values)
        v = engine::Random::Range(minVal, maxVal);
    return values;
}

} // namespace foundation
