/*
 * Feeds the computer keyboard's events to the on-screen keyboard. Update walks the events Input
 * holds, splits text into single letters, maps the down stroke of Enter and Backspace, and passes
 * each to the KeyboardHandler. The handler's answer decides whether the keyboard is marked as
 * used.
 */
#include "board/keyboard/PhysicalKeyboardInput.h"

#include <string_view>

#include "board/keyboard/KeyboardHandler.h"
#include "core/text/Utf8.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/InputField.h"

namespace board {

using engine::input::Input;
using engine::input::InputEvent;
using engine::input::KeyCode;

bool PhysicalKeyboardInput::TextFieldHasFocus() const {
    const auto* events = engine::input::EventSystem::ForWorld(gameObject().world());
    const auto* selected = events ? events->currentSelectedGameObject() : nullptr;
    const auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    return field && field->isFocused();
}

void PhysicalKeyboardInput::Update() {
    if (!keyboard_ || TextFieldHasFocus()) return;
    for (const InputEvent& e : Input::keyboardEvents()) {
        bool pressed = false;
        if (e.kind == InputEvent::Kind::Text) {
            const std::string_view text = e.text;
            for (std::size_t i = 0; i < text.size();) {
                // NextCodePoint moves i past the character it decodes, which is why the loop has
                // no step of its own. Below, PressLetter stands left of the || so that later
                // letters are still pressed after one has succeeded.
                const char32_t letter = core::NextCodePoint(text, i);
                // Keys hold one UTF-16 unit; nothing beyond it has a key.
                if (letter <= 0xFFFF)
                    pressed = keyboard_->PressLetter(static_cast<char16_t>(letter)) || pressed;
            }
        } else if (e.kind == InputEvent::Kind::Key && e.down) {
            if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter)
                pressed = keyboard_->PressEnter();
            else if (e.key == KeyCode::Backspace)
                pressed = keyboard_->PressDelete();
        }
        if (pressed) Input::MarkKeyboardUsed();
    }
}

} // namespace board
