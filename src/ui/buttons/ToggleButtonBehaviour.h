#pragma once
// Draws the toggle on the same object as a sliding switch: a knob between two marker positions and
// on and off parts (knob images, tracks, labels) that fade in and out. It draws the state at once when
// it starts and animates every later change while enabled.
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace ui {

class BaseToggleButton;

class ToggleButtonBehaviour : public engine::Component {
public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kDelay = 0.05f;

    engine::ObjectRef<engine::Transform> ballTransform;
    engine::ObjectRef<engine::Image> onBall;
    engine::ObjectRef<engine::Image> offBall;
    engine::ObjectRef<engine::Image> onBackground;
    engine::ObjectRef<engine::Image> offBackground;
    engine::ObjectRef<engine::GameObject> ballOnPosition;
    engine::ObjectRef<engine::GameObject> ballOffPosition;
    engine::ObjectRef<engine::Text> onText;
    engine::ObjectRef<engine::Text> offText;

    void Initialize(bool toggleState);
    void SetOn(float duration, float delay);
    void SetOff(float duration, float delay);

    BaseToggleButton* baseToggleButton() const { return baseToggleButton_.Get(); }
    bool toggleState() const { return toggleState_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Slide(bool on, float duration, float delay);

    engine::ObjectRef<BaseToggleButton> baseToggleButton_;
    bool toggleState_ = false;
};

} // namespace ui
