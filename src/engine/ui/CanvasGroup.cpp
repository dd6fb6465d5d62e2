#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroupState EffectiveCanvasGroupState(const GameObject& element) {
    CanvasGroupState state;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled() || !t->gameObject().activeInHierarchy()) continue;
            state.alpha *= group->alpha();
            state.interactable = state.interactable && group->interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return state;
}

} // namespace engine
