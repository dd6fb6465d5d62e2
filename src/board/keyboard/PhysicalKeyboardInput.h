#pragma once
// The computer's keyboard in a level: a typed letter, Enter and Backspace press the on-screen key of
// that letter, the enter key and the delete key, exactly as a tap would. Letters come from text input,
// so a letter of another layout (Ü, Ñ, É) arrives as the platform types it; a letter without a key in
// the current language's layout, and anything while a text field has the focus or the keyboard is
// closed, is left alone.
#include <memory>

#include "engine/scene/Component.h"

namespace board {

class KeyboardHandler;

class PhysicalKeyboardInput final : public engine::Component {
public:
    void Construct(std::shared_ptr<KeyboardHandler> keyboard) { keyboard_ = std::move(keyboard); }

protected:
    void Update() override;

private:
    bool TextFieldHasFocus() const;

    std::shared_ptr<KeyboardHandler> keyboard_;
};

} // namespace board
