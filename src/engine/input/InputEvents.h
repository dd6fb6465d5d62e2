#pragma once
// The queue between whoever produces input (the window backend, the synthetic input of tests and the
// scenario runner) and the event system, which takes one frame's worth at the start of each frame
// (PreUpdate). Events pushed during a frame after that point are handled in the next frame.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine::input {

class InputEvents {
public:
    // Window backend calls. `screenPos` is in screen pixels (Screen::width() x Screen::height()),
    // origin bottom-left. Pointer 0 is the mouse, or the first finger; other fingers use small ids.
    static void PushPointer(int id, PointerPhase phase, Vector2 screenPos);
    static void PushScroll(Vector2 screenPos, Vector2 delta);
    static void PushKey(KeyCode key, bool down);
    static void PushText(std::string utf8);
    static void Push(InputEvent event);

    // Queues an event for a later frame: 0 is the next frame the event system handles, 1 the one after.
    static void Schedule(std::size_t framesAhead, InputEvent event);

    // The events of the frame being handled, in the order they arrived; later frames move up by one.
    static std::vector<InputEvent> TakeFrame();
    // Frames that still hold queued events (0: nothing queued).
    static std::size_t PendingFrames();
    static void Clear();
};

} // namespace engine::input
