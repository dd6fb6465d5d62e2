#pragma once
// Visibility tests and conversions between cameras, world planes and canvases.
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
} // namespace engine

namespace foundation {

// Inside the camera's view (viewport x and y in 0..1) and in front of it; false without a camera
// or a transform.
bool IsVisibleToCamera(const engine::Transform* transform, const engine::Camera* camera);
bool IsVisibleToCamera(engine::Vector3 position, const engine::Camera* camera);
bool CanSee(const engine::Camera* camera, const engine::Transform* transform);
bool CanSee(const engine::Camera* camera, engine::Vector3 position);

// The point of the canvas's plane that shows `worldPosition` as `camera` sees it, in world space.
engine::Vector3 WorldToScreenSpace(const engine::Camera& camera, const engine::Canvas& targetCanvas,
                                   engine::Vector3 worldPosition);
// Horizontal and vertical angles (radians) of the ray through a viewport point of a perspective
// camera.
engine::Vector2 ViewportPointToAngle(const engine::Camera& camera, engine::Vector2 viewportPoint);
// Where the ray through the viewport point crosses the plane `zDepth` in front of the camera.
engine::Vector3 ViewportToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                          engine::Vector2 viewportPoint);
// The same for a screen point, made a viewport point by the main camera (by `camera` when there is
// no main one).
engine::Vector3 ScreenToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                        engine::Vector2 screenPoint);
// atan(tan(angle) * proportion), in degrees.
float AngleProportion(float angle, float proportion);
// The point's depth in the camera's local space.
float CameraToPointDepth(const engine::Camera& camera, engine::Vector3 point);

} // namespace foundation
