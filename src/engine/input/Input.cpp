/*
 * Keeps the key, text and primary-pointer state that other code polls, as one InputState in the
 * current process context. In each frame BeginFrame must run first to drop the last frame's edges,
 * then Apply folds in the new events in order. Held flags and the pointer position carry over
 * between frames, so the edges are worked out against them.
 */
#include "engine/input/Input.h"

#include <array>

#include "core/context/ProcessContext.h"

namespace engine::input {
namespace {

constexpr auto kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    bool anyDown = false;
    std::string text;
    std::vector<InputEvent> keyboard;
    // Not reset by BeginFrame, so two readings can be compared across frames.
    std::uint64_t keyboardUses = 0;
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition;
};

InputState& State() {
    return core::ProcessContext::Current().Get<InputState>();
}

std::size_t Index(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // An out-of-range value falls back to slot 0, which keeps the array access in bounds.
    return i < kKeyCount ? i : 0;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && State().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && State().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && State().up[Index(key)];
}
bool Input::anyKey() {
    for (bool h : State().held)
        if (h) return true;
    return false;
}
bool Input::anyKeyDown() {
    return State().anyDown;
}
const std::string& Input::inputString() {
    return State().text;
}
// Refers to live state that the next BeginFrame empties, so copy it to keep the events longer.
const std::vector<InputEvent>& Input::keyboardEvents() {
    return State().keyboard;
}

void Input::MarkKeyboardUsed() {
    ++State().keyboardUses;
}
std::uint64_t Input::keyboardUseCount() {
    return State().keyboardUses;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && State().pointerHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().pointerUp;
}
Vector2 Input::mousePosition() {
    return State().pointerPosition;
}

void Input::BeginFrame() {
    auto& s = State();
    s.down.fill(false);
    s.up.fill(false);
    s.anyDown = false;
    s.text.clear();
    s.keyboard.clear();
    s.pointerDown = false;
    s.pointerUp = false;
}

void Input::Apply(const InputEvent& e) {
    auto& s = State();
    switch (e.kind) {
    case InputEvent::Kind::Key: {
        if (e.key == KeyCode::None) return;
        const std::size_t i = Index(e.key);
        if (e.down) {
            // Key repeat sends more downs while held; only the first is a press.
            if (!s.held[i]) {
                s.down[i] = true;
                s.anyDown = true;
            }
            s.held[i] = true;
        } else {
            // A release without a press before it makes no edge. A press and release in the same
            // frame leave both edges set, so GetKeyDown and GetKeyUp are true while GetKey is
            // already false.
            if (s.held[i]) s.up[i] = true;
            s.held[i] = false;
        }
        // Repeats are listed here although they set no down edge, so a text widget can still act
        // on a held Backspace.
        s.keyboard.push_back(e);
        break;
    }
    case InputEvent::Kind::Text:
        s.text += e.text;
        s.keyboard.push_back(e);
        break;
    case InputEvent::Kind::Pointer:
        // Other fingers must not move the position or change the button reported for pointer 0.
        if (e.pointerId != 0) return;
        s.pointerPosition = e.position;
        if (e.phase == PointerPhase::Down) {
            s.pointerDown = true;
            s.pointerHeld = true;
        } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
            if (s.pointerHeld) s.pointerUp = true;
            s.pointerHeld = false;
        }
        break;
    case InputEvent::Kind::Scroll:
        break;
    }
}

void Input::Clear() {
    State() = InputState{};
}

} // namespace engine::input
