/*
 * Keeps a shared list of enabled cameras, works out the order they draw in, and converts points
 * between world, viewport and screen space. OnEnable and OnDisable maintain the list, and the
 * static queries use registration numbers to get back to creation order. World and screen points
 * convert through viewport space, one step per leg. pixelRect feeds these steps directly or
 * through aspect, and nothing is cached, so a new target size or rect counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;

// Holds cameras in the order they were enabled, not created. The pointers own nothing, so a camera
// has to leave through OnDisable before it is destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

unsigned long long NextRegistration() {
    static unsigned long long next = 0;
    return ++next;
}
} // namespace

Camera::Camera() : registration_(NextRegistration()) {}

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    // A second entry would make allCameras return the camera twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

// Returns a copy, so a caller may enable or disable cameras while walking it. Sorting is needed
// because re-enabling moves a camera to the back: cameras 1 and 2 are listed as 2, 1 once camera 1
// has been switched off and on.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = EnabledCameras();
    std::sort(out.begin(), out.end(),
              [](Camera* a, Camera* b) { return a->registration_ < b->registration_; });
    return out;
}

// Finds the lowest registration in one pass, since the list itself is not in creation order.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras())
        if (c->isMain_ && c->isActiveAndEnabled() && (!best || c->registration_ < best->registration_))
            best = c;
    return best;
}

std::vector<Camera*> Camera::RenderOrder() {
    std::vector<Camera*> bases;
    for (Camera* c : allCameras())
        if (c->renderType_ == CameraRenderType::Base) bases.push_back(c);
    // The stable sort keeps creation order among equal depths: cameras 1, 2, 3 with depths 1, 0, 0
    // draw as 2, 3, 1.
    std::stable_sort(bases.begin(), bases.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    std::vector<Camera*> out;
    for (Camera* base : bases) {
        out.push_back(base);
        // An overlay that sits in two stacks draws only after the first of those bases.
        for (Camera* overlay : base->cameraStack())
            if (overlay->isActiveAndEnabled() && std::find(out.begin(), out.end(), overlay) == out.end())
                out.push_back(overlay);
    }
    return out;
}

void Camera::setTargetTexture(std::shared_ptr<RenderTexture> texture, int width, int height) {
    targetTexture_ = std::move(texture);
    targetWidth_ = targetTexture_ ? width : 0;
    targetHeight_ = targetTexture_ ? height : 0;
}

int Camera::targetWidth() const {
    return targetTexture_ && targetWidth_ > 0 ? targetWidth_ : Screen::width();
}

int Camera::targetHeight() const {
    return targetTexture_ && targetHeight_ > 0 ? targetHeight_ : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Each edge is clamped by itself, so a rect hanging off the target is cut, not shifted: x from
    // -0.25 to 0.5 on an 800 pixel target gives 0 to 400.
    const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

std::vector<Camera*> Camera::cameraStack() const {
    std::vector<Camera*> out;
    // Refs that no longer resolve are skipped here but stay in stack_ until RemoveFromStack or
    // ClearStack.
    for (const auto& ref : stack_)
        if (Camera* c = ref.Get()) out.push_back(c);
    return out;
}

void Camera::AddToStack(Camera& overlay) {
    if (&overlay == this) return;
    for (const auto& ref : stack_)
        if (ref.Get() == &overlay) return;
    stack_.emplace_back(overlay);
}

void Camera::RemoveFromStack(Camera& overlay) {
    // Also sweeps out refs that have become empty, whichever overlay was asked for.
    std::erase_if(stack_, [&](const ObjectRef<Camera>& ref) { return ref.Get() == &overlay || !ref; });
}

Affine2D Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Unit scale keeps local z a distance in world units.
    return Affine2D::TRS(t.position(), t.rotationZ(), {1, 1, 1});
}

// Divides the camera-space offset by the visible size at that depth. With orthographic size 5 and
// aspect 2 the view is 20 by 10, so local (5, 2.5) gives (0.75, 0.75).
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint(world);
    float halfHeight, halfWidth;
    if (orthographic_) {
        halfHeight = orthographicSize_;
    } else {
        // Points on the camera plane have no projection; keep the numbers finite.
        const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        // The sign of z is kept, so points well behind a perspective camera come out mirrored; the
        // negative z returned tells them apart.
        halfHeight = z * std::tan(fieldOfView_ * kDegToRad / 2);
    }
    halfWidth = halfHeight * aspect();
    const float vx = halfWidth != 0 ? local.x / (2 * halfWidth) + 0.5f : 0.5f;
    const float vy = halfHeight != 0 ? local.y / (2 * halfHeight) + 0.5f : 0.5f;
    return {vx, vy, local.z};
}

// Inverse of WorldToViewportPoint. In perspective z sets the spread: at z 0 every viewport point
// lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : viewport.z * std::tan(fieldOfView_ * kDegToRad / 2);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight,
                        viewport.z};
    return cameraToWorldMatrix().MultiplyPoint(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height != 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    // Both kinds of ray start on the near plane. Orthographic rays share the camera's forward
    // direction; a perspective ray takes its direction from a second point one unit deeper at the
    // same viewport position.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    if (orthographic_) return Ray(nearPoint, cameraToWorldMatrix().MultiplyVector({0, 0, 1}));
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_ + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The z passed here has no effect, as only x and y go on to the ray.
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

} // namespace engine
