/*
 * Steps a single-layer state machine over a shared controller's states. values_ holds this
 * animator's own parameter values beside pointers into the controller, and current_ points into it
 * too, so both are reset when controller_ changes. LateUpdate calls Evaluate, which advances
 * normalizedTime_, tests transitions through Fires and Holds, and either switches through Enter or
 * samples the current clip. Play and OnEnable go through the same Enter, so events and the first
 * sample happen in one place.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

// A state with no clip, or one of zero length, counts as 1 second long: its normalized time then
// runs in seconds and the division in Evaluate never meets 0.
float StateLength(const AnimatorState& state) {
    const float length = state.motion ? state.motion->length() : 0.0f;
    return length > 0 ? length : 1.0f;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids may be kept in fields.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Cleared before anything reads it, as it may point into a controller just released. Enter
    // then sees no current state, so no StateExited is raised for the old one.
    current_ = nullptr;
    normalizedTime_ = 0;
    ResetParameters();
    if (isActiveAndEnabled() && controller_)
        if (const auto* state = controller_->defaultState()) Enter(*state, 0);
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (const auto& v : values_)
        out.push_back(*v.parameter);
    return out;
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    // Only parameters present now get a slot; ones added to the controller later appear after the
    // next reset. A trigger starts from defaultBool too.
    for (const auto& p : controller_->parameters())
        values_.push_back(Value{&p, p.defaultFloat, p.defaultInt, p.defaultBool});
}

Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type, const char* op) {
    return const_cast<Value*>(std::as_const(*this).Find(id, type, op));
}

const Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type, const char* op) const {
    for (const auto& v : values_) {
        if (v.parameter->nameHash != id) continue;
        if (v.parameter->type != type) {
            core::Log::WarningF("Animator on '{}': {} on parameter '{}', which is a {}", gameObject().name(),
                                op, v.parameter->name, TypeName(v.parameter->type));
            return nullptr;
        }
        return &v;
    }
    core::Log::WarningF("Animator on '{}': {}: no parameter with id {}", gameObject().name(), op, id);
    return nullptr;
}

const Animator::Value* Animator::FindByName(const std::string& name) const {
    for (const auto& v : values_)
        if (v.parameter->name == name) return &v;
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (auto* v = Find(id, AnimatorControllerParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(int id) const {
    const auto* v = Find(id, AnimatorControllerParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (auto* v = Find(id, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(int id) const {
    const auto* v = Find(id, AnimatorControllerParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetBool(int id, bool value) {
    if (auto* v = Find(id, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(int id) const {
    const auto* v = Find(id, AnimatorControllerParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetTrigger(int id) {
    if (auto* v = Find(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* v = Find(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->b = false;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    Play(StringToHash(stateName), normalizedTime);
}

// Playing the state that is already current restarts it and raises both events. This works while
// disabled too, and OnEnable then keeps that state.
void Animator::Play(int stateNameHash, float normalizedTime) {
    const AnimatorState* state = controller_ ? controller_->FindState(stateNameHash) : nullptr;
    if (!state) {
        core::Log::WarningF("Animator on '{}': Play: no state with id {}", gameObject().name(),
                            stateNameHash);
        return;
    }
    Enter(*state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    (void)layerIndex; // one layer
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.shortNameHash = current_->nameHash;
    // Not wrapped: 2.25 means a quarter into the third pass of a looping clip.
    info.normalizedTime = normalizedTime_;
    info.length = StateLength(*current_);
    info.speed = current_->speed;
    info.loop = current_->motion && current_->motion->isLooping();
    return info;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = FindByName(c.parameter);
    // A missing parameter fails the condition, even for IfNot.
    if (!v) return false;
    switch (v->parameter->type) {
    case AnimatorControllerParameterType::Bool:
    case AnimatorControllerParameterType::Trigger:
        return c.mode == AnimatorConditionMode::If ? v->b : c.mode == AnimatorConditionMode::IfNot && !v->b;
    case AnimatorControllerParameterType::Int: {
        // The fraction is dropped: a threshold of 2.7 compares as 2, so Greater holds from 3.
        const int threshold = static_cast<int>(c.threshold);
        switch (c.mode) {
        case AnimatorConditionMode::Greater:
            return v->i > threshold;
        case AnimatorConditionMode::Less:
            return v->i < threshold;
        case AnimatorConditionMode::Equals:
            return v->i == threshold;
        case AnimatorConditionMode::NotEqual:
            return v->i != threshold;
        default:
            return false;
        }
    }
    case AnimatorControllerParameterType::Float:
        if (c.mode == AnimatorConditionMode::Greater) return v->f > c.threshold;
        if (c.mode == AnimatorConditionMode::Less) return v->f < c.threshold;
        return false;
    }
    return false;
}

bool Animator::Fires(const AnimatorStateTransition& t, bool fromAnyState) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // Without this, a bool left true would restart the destination from 0 on every step.
    if (fromAnyState && !t.canTransitionToSelf && current_ && current_->name == t.destination) return false;
    // Time is not wrapped, so on a looping state an exit time of 0.75 is met from 0.75 onwards,
    // through later passes as well. The small allowance absorbs rounding in the summed steps.
    if (t.hasExitTime && normalizedTime_ < t.exitTime - 1e-5f) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const AnimatorCondition& c) { return Holds(c); });
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    if (current_) {
        const std::string exited = current_->name;
        // No state is current while StateExited runs, so a handler asking for the state gets an
        // empty name.
        current_ = nullptr;
        StateExited.Invoke(exited);
    }
    current_ = &state;
    normalizedTime_ = normalizedTime;
    // Sampled before the event, so StateEntered handlers find the new state's first values already
    // written.
    SampleCurrent();
    StateEntered.Invoke(state.name);
}

void Animator::SampleCurrent() {
    if (!current_ || !current_->motion) return;
    const float length = current_->motion->length();
    // Uses the clip's own length: with length 2, a normalized time of 2.25 is 4.5 seconds, which
    // loops to 0.5 or, without looping, is held at 2. A looping -0.5 becomes 1.5.
    float t = normalizedTime_ * length;
    if (current_->motion->isLooping() && length > 0) {
        t = std::fmod(t, length);
        if (t < 0) t += length;
    } else {
        t = std::clamp(t, 0.0f, length);
    }
    current_->motion->SampleAnimation(bindings_, t);
}

void Animator::Evaluate(float seconds) {
    if (!controller_) return;
    if (!current_) {
        const auto* state = controller_->defaultState();
        if (!state) return;
        Enter(*state, 0);
    }
    // A time parameter replaces the clock: seconds and speeds are ignored, and a missing parameter
    // reads as 0.
    if (!current_->timeParameter.empty()) {
        const Value* v = FindByName(current_->timeParameter);
        normalizedTime_ = v ? v->f : 0.0f;
    } else {
        float rate = speed_ * current_->speed;
        if (!current_->speedParameter.empty())
            if (const Value* v = FindByName(current_->speedParameter)) rate *= v->f;
        // For example, 0.1 seconds at rate 2 in a state 0.5 seconds long adds 0.1 * 2 / 0.5 = 0.4.
        normalizedTime_ += seconds * rate / StateLength(*current_);
    }

    // Returns false with the triggers untouched when the destination is unknown, so the search
    // goes on. Otherwise triggers are cleared before Enter, so one set again by an event handler
    // survives for the next step.
    auto fire = [&](const AnimatorStateTransition& t) {
        const AnimatorState* next = controller_->FindState(std::string_view(t.destination));
        if (!next) return false;
        // The triggers this transition tested are used up.
        for (const auto& c : t.conditions)
            for (auto& v : values_)
                if (v.parameter->name == c.parameter &&
                    v.parameter->type == AnimatorControllerParameterType::Trigger)
                    v.b = false;
        Enter(*next, 0);
        return true;
    };
    // At most one of these transitions fires per step. Enter has already sampled by then, so
    // returning skips SampleCurrent.
    for (const auto& t : controller_->anyStateTransitions())
        if (Fires(t, true) && fire(t)) return;
    for (const auto& t : current_->transitions)
        if (Fires(t, false) && fire(t)) return;
    SampleCurrent();
}

void Animator::OnEnable() {
    // current_ is still set after a disable that kept it; the state then resumes with no events
    // and no restart.
    if (!current_ && controller_)
        if (const auto* state = controller_->defaultState()) Enter(*state, 0);
}

void Animator::OnDisable() {
    if (keepStateOnDisable_) return;
    // No StateExited is raised here; the next OnEnable enters the default state afresh.
    current_ = nullptr;
    normalizedTime_ = 0;
    ResetParameters();
}

void Animator::LateUpdate() {
    const auto& clock = gameObject().world().loop().clock();
    Evaluate(static_cast<float>(updateMode_ == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime()
                                                                                : clock.deltaTime()));
}

} // namespace engine
