#pragma once
// One raw input event as the window backend (or the synthetic input) delivers it, free of any
// platform type. Positions are screen pixels with the origin at the bottom-left corner.
#include <string>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine::input {

enum class PointerPhase {
    Down,   // a finger touched, or the mouse button went down
    Move,   // a held pointer moved, or the mouse moved without a button (hover)
    Up,     // a finger lifted, or the mouse button went up
    Cancel, // the platform took the touch away: like Up, but never a click or a tap
};

struct InputEvent {
    enum class Kind { Pointer, Scroll, Key, Text };

    Kind kind = Kind::Pointer;
    // Pointer and Scroll: the pointer (0 is the mouse or the first finger) and where it is.
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
    // Scroll: wheel movement, in lines (positive y scrolls up).
    Vector2 scrollDelta;
    // Key: which key and whether it went down or up.
    KeyCode key = KeyCode::None;
    bool down = false;
    // Text: UTF-8 text entered (one or more characters, never control characters).
    std::string text;

    static InputEvent Pointer(int id, PointerPhase phase, Vector2 position) {
        InputEvent e;
        e.kind = Kind::Pointer;
        e.pointerId = id;
        e.phase = phase;
        e.position = position;
        return e;
    }
    static InputEvent Scroll(Vector2 position, Vector2 delta) {
        InputEvent e;
        e.kind = Kind::Scroll;
        e.position = position;
        e.scrollDelta = delta;
        return e;
    }
    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent Text(std::string utf8) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(utf8);
        return e;
    }
};

} // namespace engine::input
