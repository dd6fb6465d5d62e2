/*
 * Measures UI elements as rectangles or boxes and answers overlap, visibility and placement
 * questions about them. WorldRect feeds the overlap and circle tests, and the corner count feeds
 * both visibility tests. Two conventions for a rectangle's position meet here: CollidesWith reads
 * x and y as the centre, while WorldRect returns them as a corner, so its result does not fit
 * CollidesWith.
 */
#include "foundation/utils/RectHelpers.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/log/Log.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace foundation {
using engine::Bounds;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {
// Edges as given: a negative width puts xMax left of x.
bool OverlapsAsGiven(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: with a spanning 0
    // to 10 and b starting at 10, b.x < 10 fails.
    return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

Rect TurnedRightWay(const Rect& r) {
    return Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), r.yMax());
}
} // namespace

bool CollidesWith(const Rect& r1, const Rect& r2) {
    // Centres at 0 and 3 with widths 4 and 2 put both facing edges at 2. Neither is past the
    // other, so x does not separate them.
    const float halfWidth1 = r1.width / 2, halfHeight1 = r1.height / 2;
    const float halfWidth2 = r2.width / 2, halfHeight2 = r2.height / 2;
    if (r1.x + halfWidth1 < r2.x - halfWidth2) return false;   // left of r2
    if (r1.x - halfWidth1 > r2.x + halfWidth2) return false;   // right of r2
    if (r1.y + halfHeight1 < r2.y - halfHeight2) return false; // below r2
    if (r1.y - halfHeight1 > r2.y + halfHeight2) return false; // above r2
    return true;
}

// Takes no account of rotation or pivot. A size of 100 at scale 0.5 and position 40 gives width 50
// starting at 15. A negative scale on a positive size gives a negative width or height, which is
// the case `allowInverse` in Overlaps deals with.
Rect WorldRect(const RectTransform& element) {
    const Vector2 size = element.sizeDelta();
    const Vector3 scale = element.lossyScale();
    const Vector3 position = element.position();
    const float width = size.x * scale.x, height = size.y * scale.y;
    return {position.x - width / 2, position.y - height / 2, width, height};
}

// Unlike WorldRect, it applies no scale and does not shift by half the size, so x and y are the
// element's position itself.
Rect SimpleRect(const RectTransform& element) {
    const Vector3 position = element.position();
    const Rect rect = element.rect();
    return {position.x, position.y, rect.width, rect.height};
}

bool Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse) {
    Rect ra = WorldRect(a), rb = WorldRect(b);
    if (allowInverse) {
        ra = TurnedRightWay(ra);
        rb = TurnedRightWay(rb);
    }
    return OverlapsAsGiven(ra, rb);
}

bool IsInsideCircle(const RectTransform& circle, const RectTransform& toCheck) {
    const Vector3 centre3 = circle.position();
    const Vector2 centre{centre3.x, centre3.y};
    // Only the width sets the radius; the height of the circle element plays no part.
    const float radius = WorldRect(circle).width / 2;
    const Rect r = WorldRect(toCheck);
    const std::array<Vector2, 4> corners{Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                                         Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.yMin()}};
    // Only corners count. A 40 by 40 rectangle centred on a circle of radius 5 has its corners
    // about 28 away, so the answer is false although the circle lies inside it.
    return std::any_of(corners.begin(), corners.end(),
                       [&](Vector2 corner) { return (corner - centre).magnitude() <= radius; });
}

Bounds TransformBoundsTo(const RectTransform* source, const engine::Transform& target) {
    if (!source) return {};
    static Vector3 corners[4]; // shared by every call: main thread only, not re-entrant
    source->GetWorldCorners(corners);
    constexpr float kMax = std::numeric_limits<float>::max();
    // Starts inside out, so that the first corner replaces both extremes.
    Vector3 min{kMax, kMax, kMax}, max{-kMax, -kMax, -kMax};
    for (const Vector3& corner : corners) {
        // Each corner is converted before comparing, because a rotation between the two spaces can
        // make any of them the outermost. The box is aligned to the target's axes and may
        // therefore be larger than a rotated element.
        const Vector3 p = target.InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    return Bounds::MinMax(min, max);
}

int CountCornersVisibleFrom(const RectTransform& element, const engine::Camera* camera) {
    const Rect screen(0, 0, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height()));
    const std::array<Vector3, 4> corners = element.GetWorldCorners();
    int visible = 0;
    for (const Vector3& corner : corners)
        if (screen.Contains(engine::RectTransformUtility::WorldToScreenPoint(camera, corner))) ++visible;
    return visible;
}

bool IsFullyVisibleFrom(const RectTransform& element, const engine::Camera* camera) {
    return CountCornersVisibleFrom(element, camera) == 4;
}

bool IsVisibleFrom(const RectTransform& element, const engine::Camera* camera) {
    // An element that covers the whole screen with all four corners outside it counts as not
    // visible.
    return CountCornersVisibleFrom(element, camera) > 0;
}

Vector2 WorldToCanvas(const engine::Canvas& canvas, Vector3 worldPosition, const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    // Still null when neither the caller nor the scene supplies a camera.
    if (!camera) {
        core::Log::Warning("WorldToCanvas: no camera to see the position through");
        return {};
    }
    const Vector3 p = camera->WorldToViewportPoint(worldPosition);
    const Vector2 size = canvas.rectTransform().sizeDelta();
    // The viewport runs from 0 to 1 with its origin in a corner, so half the size is taken off to
    // measure from the centre: on an 800 by 600 canvas, (0.75, 0.5) becomes (200, 0).
    return {p.x * size.x - size.x / 2, p.y * size.y - size.y / 2};
}

Vector2 WorldToRootCanvas(const engine::Canvas& canvas, Vector3 worldPosition, const engine::Camera* camera) {
    const engine::Canvas* root = canvas.rootCanvas();
    // A canvas that reports no root is used itself.
    return WorldToCanvas(root ? *root : canvas, worldPosition, camera);
}

} // namespace foundation
