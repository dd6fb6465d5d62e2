#pragma once
// Keeps the board's backdrop exactly as large as the main camera's view, centred on it, so it is drawn
// at the size it shows: a backdrop sized for any screen would be thousands of pixels wider than the
// screen, and every pixel outside it costs a renderer without a GPU.
#include "engine/scene/Component.h"

namespace board {

class BoardBackdrop : public engine::Component {
public:
    // Before the frame is drawn, after anything that moves the camera.
    void LateUpdate() override { Fit(); }
    void Fit();
};

} // namespace board
