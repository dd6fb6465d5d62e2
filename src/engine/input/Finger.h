#pragma once
// One finger of the gesture layer (the mouse, while its button is held, is finger 0).
#include "engine/math/Vector.h"

namespace engine::input {

struct Finger {
    int index = 0;
    Vector2 screenPosition;      // now, screen pixels, origin bottom-left
    Vector2 lastScreenPosition;  // at the end of the previous frame
    Vector2 startScreenPosition; // where it touched down
    double age = 0;              // unscaled seconds since it touched down
    bool set = false;            // touching the screen now
    bool down = false;           // touched down this frame
    bool up = false;             // lifted (or was cancelled) this frame
    bool tap = false;            // lifted this frame as a tap
    bool startedOverGui = false; // touched down over a raycast target of the UI
    bool isOverGui = false;      // over a raycast target of the UI at its last event

    // Movement since the last frame.
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
    // Movement since it touched down.
    Vector2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

} // namespace engine::input
