#pragma once
// Swizzles, angles, distances to a line and random directions on the engine's vectors.
#include "engine/math/Vector.h"

namespace foundation {

// Two components.
engine::Vector3 xy0(engine::Vector2 v);
engine::Vector3 x0y(engine::Vector2 v);
engine::Vector2 Abs(engine::Vector2 v);
// Direction angle in degrees, in -90 .. 270; the zero vector gives 180.
float ToAngle(engine::Vector2 v);
float AngleTo(engine::Vector2 from, engine::Vector2 to);
// Counter-clockwise by `degrees`.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);
// `v` moved by `cm` centimetres on a screen of `dpi` dots per inch.
engine::Vector2 AddScreenSpaceCm(engine::Vector2 v, engine::Vector2 cm, float dpi);

// Three and four components.
engine::Vector2 xy(engine::Vector3 v);
engine::Vector2 xz(engine::Vector3 v);
engine::Vector2 yz(engine::Vector3 v);
engine::Vector2 zy(engine::Vector3 v);
engine::Vector3 x0z(engine::Vector3 v);
engine::Vector3 Abs(engine::Vector3 v);
engine::Vector4 Abs(engine::Vector4 v);
// True when the squared distance is below threshold².
bool Approximately(engine::Vector3 a, engine::Vector3 b, float threshold);
// Rounded to nearest (halves to even) when `willRound`, else rounded down.
engine::Vector3Int ToInt(engine::Vector3 v, bool willRound);
// Signed angle in degrees (-180 .. 180) between the x axis and the direction from vec1 to vec2,
// negative when vec2 lies lower than vec1.
float AngleTo(engine::Vector3 vec1, engine::Vector3 vec2);
// |direction × (v - origin)|: a true distance for a unit direction only.
float DistanceToLine(engine::Vector3 v, engine::Vector3 origin, engine::Vector3 direction);
float DistanceToLine(engine::Vector3 v, const engine::Ray& ray);
engine::Vector3 NearestPointOnLine(engine::Vector3 v, engine::Vector3 origin, engine::Vector3 direction);
engine::Vector3 NearestPointOnLine(engine::Vector3 v, const engine::Ray& ray);
// A random point of the circle of `radius` around `center` in the x-y plane.
engine::Vector3 GetRandomPositionOnCircle(engine::Vector3 center, float radius);

// Random unit vectors, uniform over all directions, from the engine's random source.
engine::Vector2 RandomVector2();
engine::Vector3 RandomVector3();
engine::Vector4 RandomVector4();

} // namespace foundation
