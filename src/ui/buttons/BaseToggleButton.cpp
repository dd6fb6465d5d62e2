/*
 * Holds an on or off state and draws it in up to four ways. Each change goes through
 * SetToggleState and is read back through ToggleState, so a derived class that overrides the pair
 * can keep the state elsewhere. Initialize sets up the parts without raising events; OnToggle
 * raises one and then redraws.
 */
#include "ui/buttons/BaseToggleButton.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/buttons/ButtonSoundNames.h"

namespace ui {

void BaseToggleButton::Initialize(bool toggleState) {
    SetToggleState(toggleState);
    // Colour and sprite share one icon object, so either option keeps it visible.
    if (auto* icon = buttonIcon.Get()) icon->gameObject().SetActive(useIcon || useColor);
    if (auto* text = buttonText.Get()) text->gameObject().SetActive(useText);
    if (auto* on = enabledChildObject.Get()) on->SetActive(useChildObject);
    if (auto* off = disabledChildObject.Get()) off->SetActive(useChildObject);
    // Must come last: both child objects were just activated together, and this leaves only the
    // one for the current state on.
    UpdateButton();
}

void BaseToggleButton::OnToggle() {
    OnToggle(!ToggleState());
}

void BaseToggleButton::OnToggle(bool toggleState) {
    SetToggleState(toggleState);
    // Listeners run before the redraw: they read the new state while the old look is still
    // showing.
    if (ToggleState())
        onToggleOnEvent.Invoke();
    else
        onToggleOffEvent.Invoke();
    UpdateButton();
}

void BaseToggleButton::UpdateButton() {
    UpdateColor();
    UpdateIcon();
    UpdateText();
    UpdateChildObject();
}

void BaseToggleButton::UpdateColor() {
    if (!useColor) return;
    if (auto* icon = buttonIcon.Get()) icon->setColor(ToggleState() ? enabledColor : disabledColor);
}

void BaseToggleButton::UpdateIcon() {
    // With either sprite missing the icon keeps the one it has.
    if (!useIcon || !enabledIcon || !disabledIcon) return;
    if (auto* icon = buttonIcon.Get()) icon->setSprite(ToggleState() ? enabledIcon : disabledIcon);
}

void BaseToggleButton::UpdateText() {
    if (!useText) return;
    if (auto* text = buttonText.Get()) text->setText(ToggleState() ? enabledText : disabledText);
}

void BaseToggleButton::UpdateChildObject() {
    auto* on = enabledChildObject.Get();
    auto* off = disabledChildObject.Get();
    if (!useChildObject || !on || !off) return;
    const bool state = ToggleState();
    on->SetActive(state);
    off->SetActive(!state);
}

void BaseToggleButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    // A click listener may have made the toggle not interactable: then this click does not flip it.
    if (IsInteractable()) OnToggle();
}

// Called from the base click before the flip, so a toggle that is on plays ButtonEnabled while
// being switched off.
void BaseToggleButton::PlaySound() {
    if (!IsInteractable())
        PlayNamedSound(ButtonSoundNames::ButtonInactive);
    else
        PlayNamedSound(ToggleState() ? ButtonSoundNames::ButtonEnabled : ButtonSoundNames::ButtonDisabled);
}

} // namespace ui
