#pragma once
// The pointer hand's object tree: its own canvas over everything (popups too, so recordings show the
// touches on them), the corner points of the screen, the shadow and the hand, with two hand pictures
// (light and dark) drawn at start.
namespace engine {
class Transform;
}

namespace debug {

class FingerController;

FingerController& BuildFingerOverlay(engine::Transform& parent, int sortingOrder);

} // namespace debug
