/*
 * Converts points between screen, world and rectangle by two basic steps: a ray through a screen
 * point is met with the rectangle's plane, and a world point is projected to the screen. The other
 * conversions chain these, so one camera has to serve both directions for a round trip to agree. A
 * ray that misses the plane is passed up as false, except in PixelAdjustPoint, which returns its
 * input unchanged.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Overlay canvases live in screen pixels at z 0; a ray from in front of any of them.
constexpr float kOverlayRayStart = -10000.0f;
} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    return Ray({screenPoint.x, screenPoint.y, kOverlayRayStart}, {0, 0, 1});
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Cleared first, so a caller that ignores a false result reads zeros and not leftovers.
    worldPoint = {};
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // Rotations are about z only, so every rectangle lies in a plane of constant z.
    const float planeZ = rect.position().z;
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(ray.direction.z) < 1e-9f) return false;
    // For an overlay plane at z 0 the ray starts at -10000 with direction z 1, so t is 10000 and
    // the hit keeps the screen point's x and y.
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (t < 0) return false;
    worldPoint = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // The test runs in local space, so a rotated or scaled element is tested against its real
    // outline and not its bounding box.
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const RectTransform& element,
                                               const Canvas* canvas) {
    if (!canvas || canvas->effectiveRenderMode() == RenderMode::WorldSpace) return point;
    const Camera* camera = canvas->renderCamera();
    // Whole pixels exist only on screen, so the point goes there, is rounded and comes back. At
    // scale 2 with the pivot at screen 0, 10.4 becomes 20.8, rounds to 21 and returns as 10.5.
    const Vector2 screen = WorldToScreenPoint(camera, element.TransformPoint({point.x, point.y, 0}));
    Vector2 adjusted;
    if (!ScreenPointToLocalPointInRectangle(element, {std::round(screen.x), std::round(screen.y)}, camera,
                                            adjusted))
        return point;
    return adjusted;
}

bool RectTransformUtility::ScreenToCanvasPoint(const Canvas& canvas, Vector2 screenPoint,
                                               Vector2& canvasPoint) {
    return ScreenPointToLocalPointInRectangle(canvas.rectTransform(), screenPoint, canvas.renderCamera(),
                                              canvasPoint);
}

Vector2 RectTransformUtility::CanvasToScreenPoint(const Canvas& canvas, Vector2 canvasPoint) {
    const Vector3 world = canvas.rectTransform().TransformPoint({canvasPoint.x, canvasPoint.y, 0});
    return WorldToScreenPoint(canvas.renderCamera(), world);
}

bool RectTransformUtility::WorldToCanvasPoint(const Camera* worldCamera, Vector3 worldPoint,
                                              const Canvas& canvas, Vector2& canvasPoint) {
    // The two cameras meet in screen pixels: worldCamera projects the point, then the canvas's own
    // camera casts the ray back.
    return ScreenToCanvasPoint(canvas, WorldToScreenPoint(worldCamera, worldPoint), canvasPoint);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    // The box starts inside out so that the first corner replaces all four limits. The negated
    // maximum is needed because numeric_limits<float>::min() is the smallest positive normal
    // value.
    float xMax = -xMin, yMax = -xMin;
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector2 s = WorldToScreenPoint(camera, corner);
        xMin = std::min(xMin, s.x);
        yMin = std::min(yMin, s.y);
        xMax = std::max(xMax, s.x);
        yMax = std::max(yMax, s.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

} // namespace engine
