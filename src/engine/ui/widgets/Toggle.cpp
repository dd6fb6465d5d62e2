/*
 * Keeps an on/off value in step with its check graphic and its group. Changes pass through Set,
 * which lets the group switch the others off or refuse, then updates the graphic and raises the
 * callback.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/input/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Rejoins the remembered group; false leaves group_ as it is.
    SetToggleGroup(group_.Get(), false);
    PlayEffect();
}

void Toggle::OnDisable() {
    // Leaves the group's list but remembers the group for the next enable.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::setGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect();
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    if (setMemberValue) group_ = group;
    // Registration comes first because NotifyToggleOn rejects a toggle that is not in the group's
    // list.
    if (group && IsActive()) group->RegisterToggle(*this);
    if (group && isOn_ && IsActive()) group->NotifyToggleOn(*this);
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is asked, since AnyTogglesOn reads this toggle too. If the group
    // refuses a switch-off, isOn_ returns to true and that is the value the callback carries.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // Turning on switches the others off; turning the last one off is refused unless allowed.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic_.Get()) g->setEnabled(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnPointerClick(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    InternalToggle();
}

} // namespace engine
