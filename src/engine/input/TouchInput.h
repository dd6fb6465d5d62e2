#pragma once
// The gesture layer: the fingers on the screen frame by frame and the global finger events, as the
// platform's touch-gesture package offers them. The event system feeds it while it handles the
// frame's pointer events, so a finger knows whether it began over the UI.
#include <vector>

#include "core/events/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/InputEvent.h"

namespace engine::input {

class TouchInput {
public:
    // Fingers touching now, and those that lifted this frame (with `up` set), by touch-down order.
    static const std::vector<Finger>& Fingers();
    static const Finger* FindFinger(int index);

    // Raised for every finger as it touches down, lifts, or lifts as a tap.
    static core::Event<const Finger&>& OnFingerDown();
    static core::Event<const Finger&>& OnFingerUp();
    static core::Event<const Finger&>& OnFingerTap();

    // A lift is a tap when the finger was down at most this long (unscaled seconds)...
    static double tapThreshold() { return 0.2; }
    // ...and moved less than this many pixels (50 at 200 dpi, scaled by the screen's dpi).
    static float swipeThresholdPixels();

    // Driven by the event system.
    static void BeginFrame(double unscaledDeltaTime);
    static void HandlePointer(const InputEvent& event, bool overGui);
    // Drops every finger (handlers stay subscribed).
    static void ResetFingers();
};

} // namespace engine::input
