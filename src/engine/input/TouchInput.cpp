/*
 * Keeps the list of touching fingers and raises the down, up and tap events from it. The shared
 * state comes from the current ProcessContext, so each method works on the state of the context it
 * is called in. BeginFrame must run before the frame's pointer events go to HandlePointer, because
 * it clears the per-frame flags that those events then set. A lifted finger stays listed, with
 * `set` false, until the next BeginFrame.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "engine/app/Screen.h"

namespace engine::input {
namespace {
struct TouchState {
    std::vector<Finger> fingers;
    core::Event<const Finger&> down;
    core::Event<const Finger&> up;
    core::Event<const Finger&> tap;
};
TouchState& State() {
    return core::ProcessContext::Current().Get<TouchState>();
}
// Matches only fingers still touching, so a finger that lifted earlier in the frame is not picked
// up again by a new press with the same index.
Finger* Find(int index) {
    for (auto& f : State().fingers)
        if (f.index == index && f.set) return &f;
    return nullptr;
}
} // namespace

const std::vector<Finger>& TouchInput::Fingers() {
    return State().fingers;
}

// Unlike Find, this also returns a finger that lifted this frame. The pointer goes into the
// vector, so use it before the list changes.
const Finger* TouchInput::FindFinger(int index) {
    for (const auto& f : State().fingers)
        if (f.index == index) return &f;
    return nullptr;
}

core::Event<const Finger&>& TouchInput::OnFingerDown() {
    return State().down;
}
core::Event<const Finger&>& TouchInput::OnFingerUp() {
    return State().up;
}
core::Event<const Finger&>& TouchInput::OnFingerTap() {
    return State().tap;
}

float TouchInput::swipeThresholdPixels() {
    // A dpi of zero or less falls back to 200, giving 50 pixels; a 400 dpi screen gives 100.
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 200.0f;
    return 50.0f * dpi / 200.0f;
}

void TouchInput::BeginFrame(double unscaledDeltaTime) {
    auto& fingers = State().fingers;
    // Goes first, while `set` still marks last frame's lifts; they have been visible for their
    // frame.
    std::erase_if(fingers, [](const Finger& f) { return !f.set; });
    for (auto& f : fingers) {
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.up = false;
        f.tap = false;
        f.age += unscaledDeltaTime;
    }
}

void TouchInput::HandlePointer(const InputEvent& e, bool overGui) {
    if (e.kind != InputEvent::Kind::Pointer) return;
    auto& s = State();
    Finger* finger = Find(e.pointerId);
    switch (e.phase) {
    case PointerPhase::Down: {
        if (finger) {
            // The lift was lost: end that touch quietly and start a new one.
            finger->set = false;
            finger->up = true;
        }
        Finger f;
        f.index = e.pointerId;
        f.screenPosition = f.lastScreenPosition = f.startScreenPosition = e.position;
        f.set = true;
        f.down = true;
        f.startedOverGui = f.isOverGui = overGui;
        s.fingers.push_back(f);
        const Finger copy = f;
        s.down.Invoke(copy);
        break;
    }
    case PointerPhase::Move:
        if (!finger) return; // hover: the mouse is a finger only while pressed
        // The last position is left alone, so several moves in one frame add up to one delta from
        // the frame's start.
        finger->screenPosition = e.position;
        finger->isOverGui = overGui;
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        if (!finger) return;
        finger->screenPosition = e.position;
        finger->isOverGui = overGui;
        finger->set = false;
        finger->up = true;
        // A cancelled touch never counts as a tap. The time limit is inclusive, the distance limit
        // is not.
        finger->tap = e.phase == PointerPhase::Up && finger->age <= tapThreshold() &&
                      finger->swipeScreenDelta().magnitude() < swipeThresholdPixels();
        // Handlers get a copy: they may touch the finger list.
        const Finger copy = *finger;
        s.up.Invoke(copy);
        if (copy.tap) s.tap.Invoke(copy);
        break;
    }
    }
}

void TouchInput::ResetFingers() {
    State().fingers.clear();
}

} // namespace engine::input
