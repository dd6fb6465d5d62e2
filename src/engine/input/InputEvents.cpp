/*
 * Stores input as a queue of frames, each a list of events in arrival order, kept in the current
 * process context. Every push ends in Schedule; an immediate one lands in the front slot, which
 * TakeFrame removes, so the slot behind it becomes the next frame.
 */
#include "engine/input/InputEvents.h"

#include <deque>
#include <utility>

#include "core/context/ProcessContext.h"

namespace engine::input {
namespace {
struct QueuedFrames {
    std::deque<std::vector<InputEvent>> frames;
};
std::deque<std::vector<InputEvent>>& Frames() {
    return core::ProcessContext::Current().Get<QueuedFrames>().frames;
}
} // namespace

void InputEvents::PushPointer(int id, PointerPhase phase, Vector2 screenPos) {
    Push(InputEvent::Pointer(id, phase, screenPos));
}

void InputEvents::PushScroll(Vector2 screenPos, Vector2 delta) {
    Push(InputEvent::Scroll(screenPos, delta));
}

void InputEvents::PushKey(KeyCode key, bool down) {
    Push(InputEvent::Key(key, down));
}

void InputEvents::PushText(std::string utf8) {
    if (utf8.empty()) return;
    Push(InputEvent::Text(std::move(utf8)));
}

void InputEvents::Push(InputEvent event) {
    Schedule(0, std::move(event));
}

void InputEvents::Schedule(std::size_t framesAhead, InputEvent event) {
    auto& frames = Frames();
    // Scheduling 2 ahead on an empty queue makes three slots, the first two empty; each empty slot
    // still counts in PendingFrames and takes one TakeFrame to pass.
    if (frames.size() <= framesAhead) frames.resize(framesAhead + 1);
    frames[framesAhead].push_back(std::move(event));
}

std::vector<InputEvent> InputEvents::TakeFrame() {
    auto& frames = Frames();
    if (frames.empty()) return {};
    std::vector<InputEvent> out = std::move(frames.front());
    frames.pop_front();
    return out;
}

std::size_t InputEvents::PendingFrames() {
    return Frames().size();
}

void InputEvents::Clear() {
    Frames().clear();
}

} // namespace engine::input
