#pragma once
// Rectangle overlap tests and world-space boxes of UI elements.
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace foundation {

// Overlap of two rectangles whose positions are their centres; touching edges overlap.
bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2);

// Size delta times world scale, centred on the element's world position.
engine::Rect WorldRect(const engine::RectTransform& element);
// At the element's world position with the size of its rect.
engine::Rect SimpleRect(const engine::RectTransform& element);
// The two world rects share a positive area. Without `allowInverse` a rect of negative width or
// height is taken as it is (and so overlaps nothing to its "left").
bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b, bool allowInverse = false);
// A corner of `toCheck`'s world rect lies within the circle around `circle`'s world position whose
// radius is half its world rect's width.
bool IsInsideCircle(const engine::RectTransform& circle, const engine::RectTransform& toCheck);

// The box in `target`'s local space around `source`'s world corners; the empty box at the origin
// without a source. Main thread only (it reuses one corner buffer).
engine::Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target);

// How many of the element's world corners fall on the screen as `camera` maps them (null: an
// overlay canvas, whose world space is screen pixels). The right and top edges are outside.
int CountCornersVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);
bool IsFullyVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);
bool IsVisibleFrom(const engine::RectTransform& element, const engine::Camera* camera);

// The world position's place relative to the canvas's centre in canvas units, through the
// viewport of `camera` (the main camera when null). Zero, with a logged warning, when there is no
// camera at all.
engine::Vector2 WorldToCanvas(const engine::Canvas& canvas, engine::Vector3 worldPosition,
                              const engine::Camera* camera = nullptr);
engine::Vector2 WorldToRootCanvas(const engine::Canvas& canvas, engine::Vector3 worldPosition,
                                  const engine::Camera* camera = nullptr);

} // namespace foundation
