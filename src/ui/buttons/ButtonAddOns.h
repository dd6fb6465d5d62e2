#pragma once
// Press feedback for plain engine buttons that are not BaseButtons: a press-and-release scale, the
// tap, press and release sounds, and a haptic pulse on press.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Button;
}

namespace ui {

class SoundService;

class ButtonTween : public engine::Component,
                    public engine::input::IPointerDownHandler,
                    public engine::input::IPointerUpHandler {
public:
    float downAnimTargetSize = 0.97f;
    float upAnimTargetSize = 1;

    // "<instance id>_button_up_down_anim".
    std::string TweenId() const;
    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    void OnPointerUp(engine::input::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
};

// The tap sound follows the engine button's click, so a button that is not interactable stays silent.
class ButtonSound : public engine::Component,
                    public core::IInjectable,
                    public engine::input::IPointerDownHandler,
                    public engine::input::IPointerUpHandler {
public:
    bool playTapSound = true;
    bool playDownSound = false;
    bool playUpSound = false;

    void Construct(core::Optional<SoundService> soundService);
    void InjectFrom(core::DiContainer& container) override;

    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    void OnPointerUp(engine::input::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    // Again here: the engine button may have been added after this component.
    void Start() override { OnEnable(); }

private:
    void Play(const char* name);
    engine::Button* Button();

    std::shared_ptr<SoundService> soundService_;
    engine::ObjectRef<engine::Button> button_;
};

class ButtonHaptic : public engine::Component, public engine::input::IPointerDownHandler {
public:
    engine::haptics::HapticType hapticType = engine::haptics::HapticType::SoftImpact;

    void OnPointerDown(engine::input::PointerEventData& eventData) override;
};

} // namespace ui
