/*
 * Answers questions about components and object trees, copies components, and resizes an object to
 * fit a box. Both bounds queries share one walk over the renderers, and the scaling builds on the
 * visible one.
 */
#include "foundation/utils/ComponentHelpers.h"

#include <cmath>
#include <limits>

#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "engine/anim/Animator.h"
#include "engine/sprites/Renderer.h"

namespace foundation {
using engine::Bounds;
using engine::Vector3;

namespace {
Bounds Encapsulating(const engine::GameObject& gameObject, bool enabledOnly) {
    bool first = true;
    Bounds bounds;
    for (const engine::Renderer* renderer : gameObject.GetComponentsInChildren<engine::Renderer>()) {
        if (enabledOnly && !renderer->enabled()) continue;
        // The first box replaces the default one instead of growing it; otherwise the default box
        // would be part of every result.
        if (first) {
            bounds = renderer->bounds();
            first = false;
        } else {
            bounds.Encapsulate(renderer->bounds());
        }
    }
    return bounds;
}
} // namespace

bool HasParameter(const engine::Animator& animator, std::string_view paramName) {
    for (const auto& parameter : animator.parameters())
        if (parameter.name == paramName) return true;
    return false;
}

engine::Component* CopyComponent(engine::GameObject& destination, const engine::Component& original) {
    // The copy needs the concrete type, which the component knows only through this interface, so
    // the cast decides whether it can be copied.
    const auto* copyable = dynamic_cast<const ICopyableComponent*>(&original);
    if (!copyable) {
        core::Log::ErrorF("CopyComponent: {} cannot be copied (it does not implement ICopyableComponent)",
                          core::TypeName(typeid(original)));
        return nullptr;
    }
    return &copyable->CopyTo(destination);
}

Bounds GetBounds(const engine::GameObject& gameObject) {
    return Encapsulating(gameObject, false);
}

Bounds GetVisibleBounds(const engine::GameObject& gameObject) {
    return Encapsulating(gameObject, true);
}

void ScaleToBounds(engine::GameObject& gameObject, const Bounds& targetBounds) {
    const Vector3 target = targetBounds.size();
    const Vector3 current = GetVisibleBounds(gameObject).size();
    float ratio = std::numeric_limits<float>::infinity();
    const float pairs[3][2] = {{target.x, current.x}, {target.y, current.y}, {target.z, current.z}};
    for (const auto& [wanted, have] : pairs) {
        if (have == 0) continue;
        const float r = wanted / have;
        // The smallest ratio keeps the result within the target on each measured axis: target 4 by
        // 2 over current 2 by 2 gives ratios 2 and 1, so 1 is used.
        if (std::isfinite(r) && r < ratio) ratio = r;
    }
    if (!std::isfinite(ratio)) return;
    engine::Transform& transform = gameObject.transform();
    // The ratio is relative to the present size, so it multiplies the existing scale, keeping its
    // proportions.
    transform.setLocalScale(transform.localScale() * ratio);
}

} // namespace foundation
