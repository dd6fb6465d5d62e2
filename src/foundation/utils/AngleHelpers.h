#pragma once
// Angles in degrees.
#include "engine/math/Vector.h"

namespace foundation {

inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

// Moved by whole turns into -180 .. 180 (both ends possible).
float ToAngle180(float angle);
// Moved by whole turns into 0 .. 360 (both ends possible).
float ToAngle360(float angle);
// True when turning from angle1 to angle2 the short way goes in the positive direction.
bool IsClockwise(float angle1, float angle2);
// The unit vector (cos, sin) of `deg`.
engine::Vector2 DegreeToDirection(float deg);

} // namespace foundation
