/*
 * Turns a left click, or a direct call to Press, into onClick after one shared check.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/input/EventData.h"

namespace engine {

void Button::OnPointerClick(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
