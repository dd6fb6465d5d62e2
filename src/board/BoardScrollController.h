#pragma once
// Moves the board up and down: dragged by a finger, springing back from beyond its borders, slid to
// the bottom when the current row would leave the screen.
#include "core/tasks/Task.h"
#include "engine/input/FingerFilter.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace board {

class BoardScrollController : public engine::Component {
public:
    static constexpr float kNarrowAspect = 0.5f;
    static constexpr float kNarrowBorder = 3.0f;
    static constexpr double kFreeCameraDelay = 0.2;

    // Fingers that began over the UI are ignored until the end-game popup lets them drag the board.
    engine::input::FingerFilter Use{true};
    engine::ObjectRef<engine::Camera> _camera;
    float sensitivity = 1;
    float damping = -1;
    float inertia = 0;
    float maxBorder = 0;
    float minBorder = 0;
    engine::Vector3 remainingTranslation{};
    // The camera that renders the board into a texture; freed from the board shortly after start.
    engine::ObjectRef<engine::Camera> rtCamera;

    // The set camera, else one on this object, else the main one.
    engine::Camera* Camera() const;
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float v) { sensitivity = v; }
    float Damping() const { return damping; }
    void SetDamping(float v) { damping = v; }
    float Inertia() const { return inertia; }
    void SetInertia(float v) { inertia = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float MaxBorder() const { return maxBorder; }
    void SetMaxBorder(float v) { maxBorder = v; }
    float MinBorder() const { return minBorder; }
    void SetMinBorder(float v) { minBorder = v; }

    // Raises the bottom-most scroll by the rows beyond six; never lowers it.
    void SetBorder(int rowCount, float tileHeight);
    engine::Tween MoveToBottomTween(float duration);
    // Nothing when already within 0.01 of the bottom.
    void MoveToBottomMethod(float duration);

    // Screen movement in pixels: moves the board vertically.
    void TranslateBy(engine::Vector2 screenDelta);

protected:
    void Awake() override;
    void Update() override;

private:
    core::Task<void> FreeRenderCamera();
    void ApplyBorders(bool fingersDown, float frameTime);
};

} // namespace board
