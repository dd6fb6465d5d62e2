/*
 * Derives the shadow's local scale and position afresh from its target on every update.
 */
#include "ui/widgets/FakeShadow.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace ui {

void FakeShadow::SetShadow() {
    auto* visual = targetVisual.Get();
    if (!visual) return;
    const auto s = visual->localScale();
    // With scaleGap 3, an image at scale 2 gives t = 0.5: shadow scale 3, offset 175. A scaleGap
    // of 1 would divide by zero.
    const float t = scaleGap == 1 ? 0 : std::clamp((s.x - 1) / (scaleGap - 1), 0.0f, 1.0f);
    transform().setLocalScale(s * (1 + t));
    const auto p = visual->localPosition();
    transform().setLocalPosition({p.x - t * targetShadowPos.x, p.y - t * targetShadowPos.y, p.z});
}

} // namespace ui
