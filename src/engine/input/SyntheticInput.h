#pragma once
// Input made up by tests and the scenario runner. Everything goes through the same queue as the
// window's events, so taps take the real raycast and handler path. Each call queues its events for
// the coming frames and returns how many frames they take to be handled (run at least that many).
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace engine::input {

class SyntheticInput {
public:
    // Down in the next frame, up in the one after, at a screen point (pixels, origin bottom-left).
    static int TapScreen(Vector2 screenPoint, int pointerId = 0);
    // Taps the centre of the object's rectangle as it shows on screen. Returns 0 (and queues nothing)
    // when the object is inactive or has no rectangle.
    static int TapObject(const GameObject& object, int pointerId = 0);
    // Down at `from` in the next frame, then `frames` moves evenly to `to` (one per frame), then up.
    static int Drag(Vector2 from, Vector2 to, int frames, int pointerId = 0);
    // Down in the next frame, up in the one after. As the platform does, a letter, digit or space key
    // also types its character (lower case, no modifier held) in the frame it goes down.
    static int PressKey(KeyCode key);
    // Text typed in the next frame (as a text-input event; no key events).
    static int TypeText(std::string utf8);

    // Where the centre of the object's rectangle shows on screen; empty when it is inactive or has
    // no rectangle.
    static std::optional<Vector2> ScreenCenterOf(const GameObject& object);
};

} // namespace engine::input
