#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff one stays on: clicking the toggle that
// is on leaves it on, and when the group starts with none on, its first toggle is turned on.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Turns every other toggle of the group off (raising their onValueChanged when sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Without allowSwitchOff: turns the first toggle on when none is; with several on, keeps the first.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> toggles() const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Prune() const;

    bool allowSwitchOff_ = false;
    mutable std::vector<ObjectRef<Toggle>> toggles_;
};

} // namespace engine
