/*
 * Keeps the list of enabled canvases and fits each root canvas's rectangle to the screen or to its
 * camera's view. Sorting, render mode, camera and scale factor are resolved by walking up the
 * ancestors, so a nested canvas takes most of them from a canvas above it. Setters that affect the
 * geometry call UpdateRootRect, which leaves nested and world-space canvases alone. While a canvas
 * is disabled they only store the value, and OnEnable applies it later.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {
// Plain pointers that own nothing: OnEnable adds a canvas once and OnDisable takes it out.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

constexpr float kDegToRad = 0.017453292519943295f;

// A divisor of almost zero returns `a` unchanged, so a parent scaled to nothing does not produce
// an infinite local scale.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : a;
}
} // namespace

void Canvas::Awake() {
    gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = EnabledCanvases();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Remembered so that OnDisable releases the same loop that was acquired here.
    hookedLoop_ = &gameObject().world().loop();
    UiFrame::Acquire(*hookedLoop_);
    if (isRootCanvas()) {
        // The scaler goes first, so that a scale factor it sets is already in the rectangle
        // computed below.
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        UpdateRootRect();
    }
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    if (hookedLoop_) UiFrame::Release(*hookedLoop_);
    hookedLoop_ = nullptr;
}

std::vector<Canvas*> Canvas::allCanvases() {
    // Returned as a copy, so callers can enable or disable canvases while looping over the result.
    return EnabledCanvases();
}

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled()) UpdateRootRect();
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    if (isActiveAndEnabled()) UpdateRootRect();
}

void Canvas::setPlaneDistance(float distance) {
    planeDistance_ = distance;
    if (isActiveAndEnabled()) UpdateRootRect();
}

std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerId_);
}

void Canvas::setSortingLayerName(const std::string& name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        core::Log::WarningF("Canvas '{}': no sorting layer named '{}'; using Default", gameObject().name(),
                            name);
        sortingLayerId_ = SortingLayer::kDefaultId;
        return;
    }
    sortingLayerId_ = id;
}

void Canvas::setSortingLayerID(int id) {
    // An id without a name counts as unknown and becomes the default layer, here without a
    // warning.
    sortingLayerId_ = SortingLayer::IDToName(id).empty() ? SortingLayer::kDefaultId : id;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root && root != this ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::setScaleFactor(float factor) {
    // Written as a negation so that NaN is caught along with zero and negatives; UpdateRootRect
    // divides by this factor.
    if (!(factor > 0)) factor = 1.0f;
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    if (isActiveAndEnabled()) UpdateRootRect();
}

namespace {
// The enabled canvases on this object's active ancestors, nearest first.
template <typename F> void ForEachCanvasAbove(const GameObject& start, F&& f) {
    // Starts at the parent, so the canvases on the object itself are not visited.
    const Transform* t = start.transform().parent();
    for (; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // An inactive ancestor is skipped, but the walk goes on above it.
        if (!o.activeInHierarchy()) continue;
        for (Canvas* c : o.GetComponents<Canvas>())
            if (c->enabled()) {
                // `f` returns false to end the walk. At most one canvas, the first enabled one, is
                // visited per object.
                if (!f(*c)) return;
                break;
            }
    }
}
} // namespace

bool Canvas::isRootCanvas() const {
    bool found = false;
    ForEachCanvasAbove(gameObject(), [&](Canvas&) {
        found = true;
        return false;
    });
    return !found;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    ForEachCanvasAbove(gameObject(), [&](Canvas& c) {
        // Each visit overwrites the last, so the outermost canvas remains, or this one when there
        // is none above.
        root = &c;
        return true;
    });
    return const_cast<Canvas*>(root);
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting_) return this;
    const Canvas* result = this;
    ForEachCanvasAbove(gameObject(), [&](Canvas& c) {
        result = &c;
        // Stops at the nearest canvas that overrides sorting, otherwise ends at the outermost.
        // With A above B above C and only B overriding, C sorts with B.
        return !c.overrideSorting_;
    });
    return result;
}

int Canvas::effectiveSortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingCanvas()->sortingLayerId_);
}

int Canvas::effectiveSortingOrder() const {
    return sortingCanvas()->sortingOrder_;
}

Camera* Canvas::renderCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera_.Get();
    case RenderMode::WorldSpace:
        if (Camera* c = root->worldCamera_.Get()) return c;
        return Camera::main();
    }
    return nullptr;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    // Camera mode without a camera behaves as an overlay. UpdateRootRect relies on this when it
    // dereferences the camera.
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode_;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = renderCamera()) return cam->pixelRect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

RectTransform& Canvas::rectTransform() const {
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas()) return;
    const RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    const float sf = scaleFactor_;
    const Rect pixels = pixelRect();
    // The size is in canvas units: 1920x1080 pixels at factor 2 give 960x540, which the world
    // scale of 2 brings back to full size.
    const Vector2 size{pixels.width / sf, pixels.height / sf};

    Vector3 worldPosition;
    float worldRotation = 0;
    float worldScale = sf;
    if (mode == RenderMode::ScreenSpaceOverlay) {
        // In overlay mode a world unit is a pixel, and the pivot set below is the centre, so the
        // position is the middle of the screen.
        worldPosition = {pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    } else {
        Camera& cam = *worldCamera_;
        const Affine2D camToWorld = cam.cameraToWorldMatrix();
        worldPosition = camToWorld.MultiplyPoint({0, 0, planeDistance_});
        worldRotation = cam.transform().rotationZ();
        // The world height the camera sees at the plane: fixed for an orthographic camera, growing
        // with distance for a perspective one.
        const float viewHeight = cam.orthographic()
                                     ? 2 * cam.orthographicSize()
                                     : 2 * planeDistance_ * std::tan(cam.fieldOfView() * kDegToRad / 2);
        // Makes the canvas height fill the view: an orthographic size of 5 sees 10 units, so a
        // 540-unit canvas gets a scale of about 0.0185.
        worldScale = size.y > 0 ? viewHeight / size.y : 1.0f;
    }

    // Write only what changed: rewriting would mark the whole UI tree stale every frame.
    if (rt.anchorMin() != Vector2(0, 0) || rt.anchorMax() != Vector2(0, 0)) rt.SetAnchors({0, 0}, {0, 0});
    if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.setPivot({0.5f, 0.5f});
    if (rt.sizeDelta() != size) rt.setSizeDelta(size);
    Vector3 parentScale{1, 1, 1};
    float parentRotation = 0;
    if (const Transform* p = rt.parent()) {
        // The targets are world values, so the parent's share is taken out: world scale 2 under a
        // parent scaled 0.5 needs a local scale of 4.
        parentScale = p->lossyScale();
        parentRotation = p->rotationZ();
    }
    const Vector3 localScale{SafeDivide(worldScale, parentScale.x), SafeDivide(worldScale, parentScale.y), 1};
    if (rt.localScale() != localScale) rt.setLocalScale(localScale);
    if (rt.localRotationZ() != worldRotation - parentRotation)
        rt.setLocalRotationZ(worldRotation - parentRotation);
    const Vector3 current = rt.position();
    // The tolerance, a distance of 0.0001, keeps rounding in the world position from causing a
    // write each time.
    if ((current - worldPosition).sqrMagnitude() > 1e-8f) rt.setPosition(worldPosition);
}

void Canvas::ForceUpdateCanvases() {
    UiFrame::Run();
}

} // namespace engine
