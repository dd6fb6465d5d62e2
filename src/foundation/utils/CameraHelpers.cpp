/*
 * Tests whether points are in view and converts between viewport, screen, canvas and world space.
 * The visibility overloads all end in the one that takes a position. Screen points become viewport
 * points, then view angles, then a world point at a given depth.
 */
#include "foundation/utils/CameraHelpers.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/utils/AngleHelpers.h"

namespace foundation {
using engine::Camera;
using engine::Vector2;
using engine::Vector3;

bool IsVisibleToCamera(const engine::Transform* transform, const Camera* camera) {
    if (!transform || !camera) return false;
    return IsVisibleToCamera(transform->position(), camera);
}

bool IsVisibleToCamera(Vector3 position, const Camera* camera) {
    if (!camera) return false;
    const Vector3 p = camera->WorldToViewportPoint(position);
    // The depth test is needed because a point behind the camera can still project into the 0..1
    // square.
    return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z > 0;
}

bool CanSee(const Camera* camera, const engine::Transform* transform) {
    return IsVisibleToCamera(transform, camera);
}

bool CanSee(const Camera* camera, Vector3 position) {
    return IsVisibleToCamera(position, camera);
}

Vector3 WorldToScreenSpace(const Camera& camera, const engine::Canvas& targetCanvas, Vector3 worldPosition) {
    const Vector3 screen = camera.WorldToScreenPoint(worldPosition);
    const engine::RectTransform& rect = targetCanvas.rectTransform();
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y},
                                                                     targetCanvas.renderCamera(), local);
    // A local z of 0 keeps the point on the canvas's own plane before it returns to world space.
    return rect.TransformPoint({local.x, local.y, 0});
}

Vector2 ViewportPointToAngle(const Camera& camera, Vector2 viewportPoint) {
    // Angles are measured from the view's centre, hence half the field of view: at 60 degrees,
    // viewport y = 1 gives atan(tan 30°), or 30 degrees in radians.
    const float tanHalf = std::tan(camera.fieldOfView() * Deg2Rad / 2);
    return {std::atan((viewportPoint.x - 0.5f) * 2 * camera.aspect() * tanHalf),
            std::atan((viewportPoint.y - 0.5f) * 2 * tanHalf)};
}

Vector3 ViewportToWorldPlanePoint(const Camera& camera, float zDepth, Vector2 viewportPoint) {
    const Vector2 angle = ViewportPointToAngle(camera, viewportPoint);
    // The tangents undo the atan, so offsets grow linearly with depth, which is measured along the
    // camera's forward axis and not along the ray.
    const Vector3 local{std::tan(angle.x) * zDepth, std::tan(angle.y) * zDepth, zDepth};
    return camera.transform().TransformPoint(local);
}

Vector3 ScreenToWorldPlanePoint(const Camera& camera, float zDepth, Vector2 screenPoint) {
    const Camera* main = Camera::main();
    const Vector3 viewport = (main ? *main : camera).ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0});
    return ViewportToWorldPlanePoint(camera, zDepth, {viewport.x, viewport.y});
}

float AngleProportion(float angle, float proportion) {
    // Scales the tangent, not the angle: 45 degrees at proportion 0.5 gives about 26.6, not 22.5.
    return std::atan(std::tan(angle * Deg2Rad) * proportion) * Rad2Deg;
}

float CameraToPointDepth(const Camera& camera, Vector3 point) {
    return camera.transform().InverseTransformPoint(point).z;
}

} // namespace foundation
