/*
 * Builds and searches the tables an Animator reads. The Add calls append to deques and return the
 * new element for further setup; parameter and state names are hashed as they are added, so ids
 * from Animator::StringToHash match. Searches run in the order of adding and return the first
 * match, or null.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace engine {

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    // Hashed before the name is moved out. Changing the name later does not update nameHash.
    p.nameHash = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> motion) {
    AnimatorState state;
    state.nameHash = Animator::StringToHash(name);
    state.name = std::move(name);
    state.motion = std::move(motion);
    states_.push_back(std::move(state));
    return states_.back();
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(int nameHash) const {
    for (const auto& s : states_)
        if (s.nameHash == nameHash) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    // A default name that matches no state falls back to the first one added; the result is null
    // only when there are no states.
    if (!defaultState_.empty())
        if (const auto* s = FindState(std::string_view(defaultState_))) return s;
    return states_.empty() ? nullptr : &states_.front();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyState_.push_back({});
    anyState_.back().destination = std::move(destination);
    return anyState_.back();
}

} // namespace engine
