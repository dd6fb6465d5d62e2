#pragma once
// One click handler a framework popup put on one of its buttons, taken off again when the popup
// rebinds it or is destroyed (the button may be gone by then).
#include <functional>

#include "core/events/Subscription.h"
#include "engine/ui/widgets/Button.h"

namespace framework {

class ButtonBinding {
public:
    // Replaces the handler this binding holds; a null button only drops it.
    void Bind(engine::Button* button, std::function<void()> handler) {
        click_.Reset();
        if (button) click_ = button->onClick.Add(std::move(handler));
    }
    void Reset() { click_.Reset(); }

private:
    core::Subscription click_;
};

} // namespace framework
