#pragma once
// One click handler a framework popup put on one of its buttons, taken off again when the popup
// rebinds it or is destroyed (the button may be gone by then).
#include <functional>

#include "core/events/Event.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/widgets/Button.h"

namespace framework {

class ButtonBinding {
public:
    ButtonBinding() = default;
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    ~ButtonBinding() { Reset(); }

    // Replaces the handler this binding holds; a null button only drops it.
    void Bind(engine::Button* button, std::function<void()> handler) {
        Reset();
        if (!button) return;
        button_ = button;
        handle_ = button->onClick.Add(std::move(handler));
    }
    void Reset() {
        if (auto* button = button_.Get()) button->onClick.Remove(handle_);
        button_.Reset();
        handle_ = 0;
    }

private:
    engine::ObjectRef<engine::Button> button_;
    core::EventHandle handle_ = 0;
};

} // namespace framework
