/*
 * Resizes its own element to the size layout reports, one axis at a time. Enabling registers the
 * component with the rebuilder and disabling removes it; both, like a changed fit mode, mark the
 * element for a rebuild, and the new size is applied when SetLayoutHorizontal and
 * SetLayoutVertical are called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& ContentSizeFitter::rectTransform() const {
    return gameObject().AddComponent<RectTransform>();
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(*this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    // A destroyed component must not reach for its rectangle or queue more layout.
    if (IsDestroyed()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
    if (mode == horizontalFit_) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
    if (mode == verticalFit_) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps the size it already has.
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

// Folds the rectangle, the size delta and the child count into one hash. Order counts, so swapping
// width and height gives another value.
unsigned long long ContentSizeFitter::Fingerprint() const {
    const Rect r = rectTransform().rect();
    const Vector2 sd = rectTransform().sizeDelta();
    const float values[4] = {r.width, r.height, sd.x, sd.y};
    unsigned long long h = 1469598103934665603ull;
    for (float v : values) {
        std::uint32_t bits;
        // Copying the bits avoids an illegal pointer cast; equality is therefore bitwise, and 0
        // and -0 count as different.
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    h = (h ^ static_cast<unsigned>(rectTransform().childCount())) * 1099511628211ull;
    return h;
}

} // namespace engine
