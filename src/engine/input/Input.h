#pragma once
// Per-frame input state, read the way the platform's Input class is read: a key "down" is true only
// in the frame its press was handled, "up" only in the frame of its release. The event system fills
// it at the start of each frame from the queued events (InputEvents).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine::input {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The text typed this frame (UTF-8).
    static const std::string& inputString();
    // This frame's key and text events in arrival order, for widgets that must not reorder them.
    static const std::vector<InputEvent>& keyboardEvents();
    // Whoever acts on one of this frame's key or text events says so (a text field, the level's
    // keyboard); the count only grows, so a scenario can tell a key or text that nothing took.
    static void MarkKeyboardUsed();
    static std::uint64_t keyboardUseCount();

    // The primary pointer (pointer 0: the mouse, or the first finger). Only button 0 exists.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // Driven by the event system.
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    // Nothing held or pressed (a new event system starts from here).
    static void Clear();
};

} // namespace engine::input
