/*
 * Stretches the backdrop's sprite over the main camera's whole view and centres it there, keeping
 * its depth; nothing is stored, so Fit can run again after a camera change.
 */
#include "board/BoardBackdrop.h"

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"

namespace board {

void BoardBackdrop::Fit() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::main();
    if (!renderer || !camera || camera->pixelHeight() <= 0) return;
    const engine::Vector3 eye = camera->transform().position();
    engine::Vector3 at = transform().position();
    float height = 2 * camera->orthographicSize();
    if (!camera->orthographic()) {
        const float distance = std::fabs(at.z - eye.z);
        // Dividing by 360 halves the angle and converts degrees to radians: 60 degrees at distance
        // 10 gives a height of about 11.55.
        height = 2 * distance * std::tan(camera->fieldOfView() * std::numbers::pi_v<float> / 360.0f);
    }
    // A pixel more on each side, so rounding never leaves a seam at the screen's edge.
    const float margin = 2 * height / static_cast<float>(camera->pixelHeight());
    renderer->setSize({height * camera->aspect() + margin, height + margin});
    at.x = eye.x;
    at.y = eye.y;
    transform().setPosition(at);
}

} // namespace board
