/*
 * Works out the screen rectangle that an element is clipped to by the masks above it.
 * EffectiveClipRect finds the camera of the nearest enabled canvas, then ClipChain climbs the
 * parents and intersects the rectangle ClipOf gives for each masking object. No result means
 * unclipped, which differs from an empty rectangle, where nothing shows. The overload with a
 * ClipMemo keeps cameras and chains, so elements with common ancestors share the work.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// The camera of the first enabled canvas from `t` up.
const Camera* CameraFrom(const Transform* t, ClipMemo* memo) {
    if (!t) return nullptr;
    if (memo)
        if (auto it = memo->cameras.find(t); it != memo->cameras.end()) return it->second;
    const Camera* camera = nullptr;
    // Kept apart from the pointer because an enabled canvas may have a null camera, and that still
    // ends the search.
    bool found = false;
    for (Canvas* c : t->gameObject().GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) {
            camera = c->renderCamera();
            found = true;
            break;
        }
    if (!found) camera = CameraFrom(t->parent(), memo);
    if (memo) memo->cameras[t] = camera;
    return camera;
}

const Camera* CameraFor(const GameObject& object) {
    return CameraFrom(&object.transform(), nullptr);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    if (xMax <= xMin || yMax <= yMin) return Rect(xMin, yMin, 0, 0);
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

// The clip of one masking object, or none when it has no enabled mask.
std::optional<Rect> ClipOf(const GameObject& object, const Camera* camera) {
    auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    if (!rt || !object.activeInHierarchy()) return std::nullopt;
    // The first enabled RectMask2D decides, ahead of any Mask on the same object.
    for (const RectMask2D* m : object.GetComponents<RectMask2D>()) {
        if (!m->enabled()) continue;
        const Vector4 pad = m->padding();
        const Rect r = rt->rect();
        // Padding moves the edges inward in the order left, bottom, right, top. A rect spanning x
        // 0..100 with pad.x 10 and pad.z 20 clips to 10..80; negative padding widens it.
        const Rect inner =
            Rect::MinMax(r.xMin() + pad.x, r.yMin() + pad.y, r.xMax() - pad.z, r.yMax() - pad.w);
        const Affine2D& m2w = rt->localToWorldMatrix();
        const Vector3 a = m2w.MultiplyPoint(Vector3(inner.xMin(), inner.yMin(), 0));
        const Vector3 b = m2w.MultiplyPoint(Vector3(inner.xMin(), inner.yMax(), 0));
        const Vector3 c = m2w.MultiplyPoint(Vector3(inner.xMax(), inner.yMax(), 0));
        const Vector3 d = m2w.MultiplyPoint(Vector3(inner.xMax(), inner.yMin(), 0));
        // All four corners are projected and their bounds taken, because under rotation two
        // opposite corners would not give the extent. A rotated mask therefore clips to its
        // upright bounding box.
        float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
        for (const Vector3& p : {a, b, c, d}) {
            const Vector2 s = RectTransformUtility::WorldToScreenPoint(camera, p);
            xMin = std::min(xMin, s.x);
            yMin = std::min(yMin, s.y);
            xMax = std::max(xMax, s.x);
            yMax = std::max(yMax, s.y);
        }
        return Rect::MinMax(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    for (const Mask* m : object.GetComponents<Mask>())
        if (m->enabled()) return RectTransformUtility::ScreenRect(*rt, camera);
    return std::nullopt;
}
} // namespace

namespace {
// The clips of `t` and everything above it, through `camera`.
std::optional<Rect> ClipChain(const Transform* t, const Camera* camera, ClipMemo* memo) {
    if (!t) return std::nullopt;
    // The camera is part of the key, since one mask can cover different screen areas through
    // different cameras. A stored empty optional is also a hit and means no clip.
    if (memo)
        if (auto it = memo->chains.find({t, camera}); it != memo->chains.end()) return it->second;
    std::optional<Rect> clip = ClipChain(t->parent(), camera, memo);
    if (auto r = ClipOf(t->gameObject(), camera)) clip = clip ? Intersect(*clip, *r) : *r;
    if (memo) memo->chains[{t, camera}] = clip;
    return clip;
}
} // namespace

// Starts at the parent, so a mask on the element itself does not clip that element.
std::optional<Rect> EffectiveClipRect(const GameObject& element) {
    return ClipChain(element.transform().parent(), CameraFor(element), nullptr);
}

// Memo entries are not refreshed here, so a memo holds good only while the hierarchy, rectangles,
// masks and cameras stay unchanged.
std::optional<Rect> EffectiveClipRect(const GameObject& element, ClipMemo& memo) {
    return ClipChain(element.transform().parent(), CameraFrom(&element.transform(), &memo), &memo);
}

Rect ScreenRectOf(const RectTransform& element) {
    return RectTransformUtility::ScreenRect(element, CameraFor(element.gameObject()));
}

} // namespace engine
