#pragma once
// Runs an animator controller on its object. Parameters are set by name or by hash (StringToHash);
// a trigger stays set until a transition that tests it fires (which clears it) or ResetTrigger. Each
// frame, after the components' updates, the current state's time moves on, then the first transition
// whose conditions hold (any-state ones first, then the state's own, in order) switches state at once
// (StateExited, then StateEntered), then the state's clip is written through the bindings. Disabling
// the animator returns it to its default state and parameter values unless
// keepAnimatorStateOnDisable is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Parameters take their defaults; an enabled animator enters the default state at once.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // The controller's parameters (none without one).
    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(values_.size()); }

    // Unknown names and type mismatches log a warning and change nothing (getters give 0 / false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // Jumps to a state at once (a warning for an unknown one).
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateNameHash, float normalizedTime = 0);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void setKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // The current state (an empty name before the animator has one).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;

    PropertyBindings& bindings() { return bindings_; }
    void Bind(std::string property, PropertyBindings::Setter setter) {
        bindings_.Bind(std::move(property), std::move(setter));
    }

    // One step of `seconds` (the frame loop does this each frame while the animator is enabled).
    void Evaluate(float seconds);

    // State names.
    core::Event<const std::string&> StateEntered;
    core::Event<const std::string&> StateExited;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Value {
        const AnimatorControllerParameter* parameter;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Value* Find(int id, AnimatorControllerParameterType type, const char* op);
    const Value* Find(int id, AnimatorControllerParameterType type, const char* op) const;
    const Value* FindByName(const std::string& name) const;
    void ResetParameters();
    bool Holds(const AnimatorCondition& condition) const;
    bool Fires(const AnimatorStateTransition& transition, bool fromAnyState) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    void SampleCurrent();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    const AnimatorState* current_ = nullptr;
    float normalizedTime_ = 0;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    PropertyBindings bindings_;
};

} // namespace engine
