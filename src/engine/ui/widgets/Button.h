#pragma once
// A push button: raises onClick on a click (press and release on it without a drag), only while it
// is active and interactable (its own flag and every canvas group above).
#include "core/events/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Button : public Selectable, public input::IPointerClickHandler {
public:
    Button() = default;

    core::Event<> onClick;

    void OnPointerClick(input::PointerEventData& eventData) override;
    // Raises onClick as a click would (same checks).
    void Press();
};

} // namespace engine
