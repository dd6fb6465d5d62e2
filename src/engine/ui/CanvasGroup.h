#pragma once
// Opacity and interaction for a UI subtree. Groups nest: alphas multiply and the interactable and
// blocksRaycasts flags AND together going up, until a group that ignores its parent groups. A
// disabled group (or one on an inactive object) has no effect.
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Transform;

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    // False: graphics under the group are not hit by the pointer.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the groups on an element and above it add up to.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

CanvasGroupState EffectiveCanvasGroupState(const GameObject& element);
// The same, remembering in `memo` what the ancestors add up to (one drawing of the scene, while
// nothing changes: clear it before each frame is drawn).
using CanvasGroupMemo = std::unordered_map<const Transform*, CanvasGroupState>;
CanvasGroupState EffectiveCanvasGroupState(const GameObject& element, CanvasGroupMemo& memo);
inline float EffectiveAlpha(const GameObject& element) {
    return EffectiveCanvasGroupState(element).alpha;
}
inline bool EffectiveInteractable(const GameObject& element) {
    return EffectiveCanvasGroupState(element).interactable;
}
inline bool EffectiveBlocksRaycasts(const GameObject& element) {
    return EffectiveCanvasGroupState(element).blocksRaycasts;
}

} // namespace engine
