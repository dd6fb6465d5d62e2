#pragma once
// A feedback with a fixed little show: its content pops in, wiggles `rotationRepeat` times and then
// floats up while fading out (or, without the fade, turns back and shrinks away), after which it
// disappears and goes back to its pool. With the defaults it is gone 1.5 s after it appeared. The
// text feedbacks are built on it.
#include "engine/math/Vector.h"
#include "ui/feedback/BaseFeedback.h"

namespace ui {

class PreDefinedFeedback : public BaseFeedback {
public:
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kTiltDelay = 0.1f;
    static constexpr float kFloatSeconds = 0.5f;

    // The show's settings; SetDefaults puts them back to these values.
    struct Fields {
        float duration = 0.25f;
        float scale = 1;
        float rotationAngle = 30;
        int rotationRepeat = 5;
        engine::Vector2 appearPosition{0, 0};
        engine::Vector2 disappearPosition{0, 50};
        bool hasFadeOnDisappear = true;
    };

    float Duration() const { return fields_.duration; }
    void SetDuration(float value) { fields_.duration = value; }
    float Scale() const { return fields_.scale; }
    void SetScale(float value) { fields_.scale = value; }
    float RotationAngle() const { return fields_.rotationAngle; }
    void SetRotationAngle(float value) { fields_.rotationAngle = value; }
    int RotationRepeat() const { return fields_.rotationRepeat; }
    void SetRotationRepeat(int value) { fields_.rotationRepeat = value; }
    engine::Vector2 AppearPosition() const { return fields_.appearPosition; }
    void SetAppearPosition(engine::Vector2 value) { fields_.appearPosition = value; }
    engine::Vector2 DisappearPosition() const { return fields_.disappearPosition; }
    void SetDisappearPosition(engine::Vector2 value) { fields_.disappearPosition = value; }
    bool HasFadeOnDisappear() const { return fields_.hasFadeOnDisappear; }
    void SetHasFadeOnDisappear(bool value) { fields_.hasFadeOnDisappear = value; }

protected:
    // Alpha 1, the content at scale 0, every field back to its default.
    void SetDefaults() override;
    // Restarts the show (the content's running tweens are killed first); the first tilt goes either way.
    void PreAppear() override;

    Fields fields_;
};

} // namespace ui
