/*
 * Finds the scroll position that centres a child and applies it. Centres and content size are
 * measured in the view's local space, each axis offset is turned into a fraction of the hidden
 * length, and that fraction is taken off the current position. The measuring goes through
 * TransformBoundsTo, so its main-thread rule applies here as well.
 */
#include "foundation/utils/ScrollViewHelpers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/utils/RectHelpers.h"

namespace foundation {
using engine::Vector2;
using engine::Vector3;

namespace {
float Component(Vector3 v, int axis) {
    switch (axis) {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        throw std::out_of_range("scroll axis " + std::to_string(axis) + " is not 0, 1 or 2");
    }
}

// Infinities and not-a-number become 0, since clamping would let not-a-number through.
float Clamp01(float x) {
    return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f;
}
} // namespace

float NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance) {
    const engine::RectTransform& view = scrollView.viewRect();
    const engine::Rect viewRect = view.rect();
    const Vector3 viewSize{viewRect.width, viewRect.height, 0};
    const engine::RectTransform* content = scrollView.content();
    const Vector3 contentSize = content ? TransformBoundsTo(content, view).size() : Vector3{};
    // Content of 1000 in a view of 400 hides 600, so a distance of 150 gives 0.25. Content smaller
    // than the view makes this negative and flips the sign of the result.
    const float hidden = Component(contentSize, axis) - Component(viewSize, axis);
    // Content that fits the view exactly cannot scroll: no fraction to speak of.
    if (hidden == 0) return 0;
    return distance / hidden;
}

Vector2 GetScrollToCenter(const engine::ScrollRect& scrollView, const engine::RectTransform& target) {
    const engine::RectTransform& view = scrollView.viewRect();
    const Vector2 viewCentre = view.rect().center();
    const Vector3 targetCentre = TransformBoundsTo(&target, view).center;
    // Points from the target to the view's centre, hence the subtraction below: a target 150 to
    // the right gives -150, and with 600 hidden the position rises from 0.5 to 0.75.
    const Vector2 offset{viewCentre.x - targetCentre.x, viewCentre.y - targetCentre.y};
    const float horizontal =
        scrollView.horizontalNormalizedPosition() - NormalizeScrollDistance(scrollView, 0, offset.x);
    const float vertical =
        scrollView.verticalNormalizedPosition() - NormalizeScrollDistance(scrollView, 1, offset.y);
    return {Clamp01(horizontal), Clamp01(vertical)};
}

void ScrollToCenter(engine::ScrollRect& scrollView, const engine::RectTransform& target) {
    // Both axes are worked out before either is set, so that moving the content on one cannot
    // disturb the measurement for the other.
    const Vector2 position = GetScrollToCenter(scrollView, target);
    scrollView.setHorizontalNormalizedPosition(position.x);
    scrollView.setVerticalNormalizedPosition(position.y);
}

} // namespace foundation
