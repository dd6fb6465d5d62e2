/*
 * Narrows the current touches to those a gesture should use, then averages position or movement
 * over such a set. Filtering reads TouchInput and returns copies, while the averages depend only
 * on the vector they are given.
 */
#include "engine/input/FingerFilter.h"

#include <algorithm>

#include "engine/input/TouchInput.h"

namespace engine::input {

void FingerFilter::AddFinger(int index) {
    if (std::find(manual_.begin(), manual_.end(), index) == manual_.end()) manual_.push_back(index);
}

void FingerFilter::RemoveFinger(int index) {
    std::erase(manual_, index);
}

std::vector<Finger> FingerFilter::UpdateAndGetFingers(bool ignoreUpFingers) const {
    std::vector<Finger> out;
    for (const Finger& f : TouchInput::Fingers()) {
        if (filter == FilterType::ManuallyAddedFingers &&
            std::find(manual_.begin(), manual_.end(), f.index) == manual_.end())
            continue;
        if (ignoreStartedOverGui && f.startedOverGui) continue;
        if (ignoreUpFingers && f.up) continue;
        out.push_back(f);
    }
    // The count is checked after the other filters: with 2 required, three passing fingers give an
    // empty result, not the first two.
    if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
    return out;
}

Vector2 Gesture::GetScreenDelta(const std::vector<Finger>& fingers) {
    if (fingers.empty()) return {};
    Vector2 sum;
    for (const auto& f : fingers)
        sum += f.screenDelta();
    // Fingers that moved (4, 0) and (0, 2) give (2, 1); the early return above keeps the divisor
    // from being zero.
    return sum / static_cast<float>(fingers.size());
}

Vector2 Gesture::GetScreenCenter(const std::vector<Finger>& fingers) {
    if (fingers.empty()) return {};
    Vector2 sum;
    for (const auto& f : fingers)
        sum += f.screenPosition;
    return sum / static_cast<float>(fingers.size());
}

Vector2 Gesture::GetLastScreenCenter(const std::vector<Finger>& fingers) {
    if (fingers.empty()) return {};
    Vector2 sum;
    for (const auto& f : fingers)
        sum += f.lastScreenPosition;
    return sum / static_cast<float>(fingers.size());
}

} // namespace engine::input
