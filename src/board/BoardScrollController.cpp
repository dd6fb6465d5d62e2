/*
 * Drags the board vertically and draws it back inside its borders. Each frame Update applies the
 * finger movement, spreads it over time if damping asks for that, and then lets ApplyBorders pull
 * back or stiffen the drag. The sensitivity set there scales the next frame's drag in TranslateBy,
 * so the two depend on each other across frames.
 */
#include "board/BoardScrollController.h"

#include <algorithm>
#include <cmath>

#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

namespace board {

engine::Camera* BoardScrollController::Camera() const {
    if (auto* c = _camera.Get()) return c;
    if (auto* c = GetComponent<engine::Camera>()) return c;
    return engine::Camera::main();
}

void BoardScrollController::Awake() {
    // On screens narrower than 1:2 both borders become the same height, which leaves no range to
    // scroll until one is changed.
    if (auto* main = engine::Camera::main(); main && main->aspect() < kNarrowAspect) {
        maxBorder = kNarrowBorder;
        minBorder = kNarrowBorder;
    }
    FreeRenderCamera().Forget();
}

core::Task<void> BoardScrollController::FreeRenderCamera() {
    const auto token = GetCancellationTokenOnDestroy();
    co_await core::Tasks::Delay(kFreeCameraDelay, token);
    // The wait also ends when this object is destroyed; its members must not be touched after
    // that.
    if (token.IsCancellationRequested()) co_return;
    if (auto* cam = rtCamera.Get()) cam->transform().SetParent(nullptr, true);
}

void BoardScrollController::SetBorder(int rowCount, float tileHeight) {
    // Eight rows of height 0.8 add 1.6. The sum builds on the present maxBorder, so repeated calls
    // add up.
    const float extra = static_cast<float>(rowCount - 6) * tileHeight;
    if (extra > 0) maxBorder += extra;
}

engine::Tween BoardScrollController::MoveToBottomTween(float duration) {
    return engine::DOMoveY(transform(), maxBorder, duration).SetId(engine::TweenId(this));
}

void BoardScrollController::MoveToBottomMethod(float duration) {
    if (std::fabs(transform().position().y - maxBorder) <= 0.01f) return;
    MoveToBottomTween(duration);
}

void BoardScrollController::TranslateBy(engine::Vector2 screenDelta) {
    auto* cam = Camera();
    if (!cam) return;
    // The movement is in pixels, so it is added in screen space and turned back at the same depth;
    // only the world y is kept.
    auto screen = cam->WorldToScreenPoint(transform().position());
    screen.y += screenDelta.y * sensitivity;
    const auto world = cam->ScreenToWorldPoint(screen);
    const auto old = transform().position();
    transform().setPosition({old.x, world.y, old.z});
}

void BoardScrollController::Update() {
    const float dt = static_cast<float>(gameObject().world().loop().clock().deltaTime());
    const auto old = transform().localPosition();
    const auto fingers = Use.UpdateAndGetFingers();
    const auto delta = engine::input::Gesture::GetScreenDelta(fingers);
    if (delta.x * delta.x + delta.y * delta.y >= 1e-10f) TranslateBy(delta);

    // Whatever the drag moved this frame joins the movement still owed from earlier frames.
    remainingTranslation = remainingTranslation + (transform().localPosition() - old);
    // Negative damping gives a factor of 1, so all of it applies at once. Damping 10 over 0.1 s
    // gives about 0.63, leaving 0.37 of the movement for later frames.
    const float factor = damping < 0 ? 1.0f : std::clamp(1.0f - std::exp(-damping * dt), 0.0f, 1.0f);
    auto next = remainingTranslation + (engine::Vector3{} - remainingTranslation) * factor;
    transform().setLocalPosition(old + remainingTranslation - next);
    // With no finger down, inertia puts part of the movement just made back into the remainder, so
    // the board glides longer.
    if (fingers.empty() && inertia > 0 && damping > 0)
        next = next + (remainingTranslation - next) * std::clamp(inertia, 0.0f, 1.0f);
    remainingTranslation = next;
    ApplyBorders(!fingers.empty(), dt);
}

void BoardScrollController::ApplyBorders(bool fingersDown, float frameTime) {
    auto p = transform().localPosition();
    float target;
    if (p.y > maxBorder) {
        // The further past the border, the stiffer the drag: with a border at 3, y = 4 gives
        // 0.525, and y = 5 or more gives 0.05.
        sensitivity = 1.0f - 0.95f * std::min(std::fabs(std::fabs(maxBorder) - std::fabs(p.y)) * 0.5f, 1.0f);
        target = maxBorder;
    } else if (p.y < minBorder) {
        sensitivity = 1.0f - 0.95f * std::min(std::fabs(std::fabs(minBorder) - std::fabs(p.y)) * 0.5f, 1.0f);
        target = minBorder;
    } else {
        return;
    }
    if (!fingersDown) {
        sensitivity = 1;
        // Closes a quarter of the gap in a 1/60 s frame; the clamp keeps a long frame from
        // overshooting the border.
        p.y += (target - p.y) * std::clamp(frameTime * 15.0f, 0.0f, 1.0f);
    }
    transform().setLocalPosition(p);
}

} // namespace board
