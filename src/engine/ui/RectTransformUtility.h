#pragma once
// Conversions between screen points, world space and UI rectangles. `camera` is the camera of the
// element's canvas: null for an overlay canvas, whose world space is screen pixels (for camera and
// world-space canvases pass Canvas::renderCamera()). Screen points are pixels from the bottom-left.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

struct RectTransformUtility {
    // The screen point on the rectangle's plane, in the rectangle's local space (origin at the pivot).
    // False when the camera's ray misses the plane (parallel, or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // Whether the screen point falls inside the rectangle (half-open like Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // Null camera: the point's x and y (overlay world space is screen space).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The ray from the camera through the screen point (null camera: straight into the screen).
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Rounds a point to whole screen pixels under the canvas (no-op for world-space canvases).
    static Vector2 PixelAdjustPoint(Vector2 point, const RectTransform& element, const Canvas* canvas);
    // A screen point as a point of a canvas's root rectangle (local space of the canvas).
    static bool ScreenToCanvasPoint(const Canvas& canvas, Vector2 screenPoint, Vector2& canvasPoint);
    // A canvas-local point as a screen point.
    static Vector2 CanvasToScreenPoint(const Canvas& canvas, Vector2 canvasPoint);
    // A world point (seen by `worldCamera`, e.g. the board's camera) as a point of the canvas.
    static bool WorldToCanvasPoint(const Camera* worldCamera, Vector3 worldPoint, const Canvas& canvas,
                                   Vector2& canvasPoint);
    // The bounding box of the element's corners, in screen pixels.
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
};

} // namespace engine
