#pragma once
// An on/off switch. A click flips it (while active and interactable) and raises onValueChanged with
// the new value. The `graphic` (a check mark) is shown exactly while it is on. In a ToggleGroup,
// turning one on turns the others off, and a group that does not allow switching off keeps the
// last one on.
#include "core/events/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public input::IPointerClickHandler {
public:
    Toggle() = default;

    core::Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    // Changes the value (and the group, and the graphic) without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Leaves the old group, joins the new one (null: none). Joining while on turns the group's
    // others off.
    void setGroup(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.Get(); }
    void setGraphic(Graphic* graphic);

    void OnPointerClick(input::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);
    void InternalToggle();
    void PlayEffect();

    bool isOn_ = false;
    ObjectRef<ToggleGroup> group_;
    ObjectRef<Graphic> graphic_;
};

} // namespace engine
