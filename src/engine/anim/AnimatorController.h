#pragma once
// The data an animator runs: parameters with their defaults, named states (each optionally playing
// a clip, at a speed, or at a normalized time read from a float parameter) and the transitions
// between them, from a state or from any state, each with conditions on parameters and an optional
// exit time. The first state added is the default one. Build a controller once and share it.
// References returned by the Add calls stay valid as more are added.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it; a
    // transition with neither conditions nor an exit time never fires.
    bool hasExitTime = false;
    float exitTime = 1;
    // Any-state transitions only: whether it may fire into the state that is already current.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> motion;
    float speed = 1;
    // A float parameter multiplying the speed (empty: none).
    std::string speedParameter;
    // A float parameter that is the state's normalized time (empty: time runs on its own).
    std::string timeParameter;
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }

    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> motion = nullptr);
    const std::deque<AnimatorState>& states() const { return states_; }
    AnimatorState* FindState(std::string_view name);
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* FindState(int nameHash) const;
    const AnimatorState* defaultState() const;
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }

    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }

private:
    std::string name_;
    std::deque<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    std::string defaultState_;
};

} // namespace engine
