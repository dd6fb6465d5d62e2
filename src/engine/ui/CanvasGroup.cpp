/*
 * Folds the canvas groups on an element and its ancestors into one state by recursing towards the
 * root. Both overloads share this walk; a memo saves repeating it for ancestors that several
 * elements have in common.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// The state from `t` up; `memo` (when given) keeps each transform's.
CanvasGroupState StateFrom(const Transform* t, CanvasGroupMemo* memo) {
    // Past the root the neutral state comes back, so an element without groups keeps alpha 1 and
    // both flags true.
    if (!t) return {};
    if (memo)
        if (auto it = memo->find(t); it != memo->end()) return it->second;
    CanvasGroupState state;
    bool stop = false;
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
        if (!group->enabled() || !t->gameObject().activeInHierarchy()) continue;
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        // This ends the climb only after the loop, so the object's remaining groups still count.
        if (group->ignoreParentGroups()) stop = true;
    }
    if (!stop) {
        const CanvasGroupState above = StateFrom(t->parent(), memo);
        // Alpha 0.5 here under 0.5 above gives 0.25.
        state.alpha *= above.alpha;
        state.interactable = state.interactable && above.interactable;
        state.blocksRaycasts = state.blocksRaycasts && above.blocksRaycasts;
    }
    if (memo) (*memo)[t] = state;
    return state;
}
} // namespace

CanvasGroupState EffectiveCanvasGroupState(const GameObject& element) {
    return StateFrom(&element.transform(), nullptr);
}

CanvasGroupState EffectiveCanvasGroupState(const GameObject& element, CanvasGroupMemo& memo) {
    return StateFrom(&element.transform(), &memo);
}

} // namespace engine
