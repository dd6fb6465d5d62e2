#include "foundation/utils/AngleHelpers.h"

#include <cmath>

namespace foundation {
namespace {
// Whole turns are stepped one at a time, as the results at the range ends depend on it; far-off
// angles (where a step of 360 no longer changes a float) are first brought near with fmod.
constexpr float kStepLimit = 360.0f * 64;

float NearTurns(float angle) {
    return std::fabs(angle) > kStepLimit ? std::fmod(angle, 360.0f) : angle;
}
} // namespace

float ToAngle180(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = NearTurns(angle);
    while (angle < -180.0f)
        angle += 360.0f;
    while (angle > 180.0f)
        angle -= 360.0f;
    return angle;
}

float ToAngle360(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = NearTurns(angle);
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}

bool IsClockwise(float angle1, float angle2) {
    float diff = angle2 - angle1;
    if (!std::isfinite(diff)) return diff > 0;
    diff = NearTurns(diff);
    while (diff > 180.0f)
        diff -= 360.0f;
    while (diff < -180.0f)
        diff += 360.0f;
    return diff > 0;
}

engine::Vector2 DegreeToDirection(float deg) {
    const float rad = deg * Deg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

} // namespace foundation
