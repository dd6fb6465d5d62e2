#pragma once
// The base of every tappable control. A tap plays its sound and haptic pulse (also on a button that is
// not interactable, which answers "ButtonInactive" and a warning pulse and does nothing else), then
// logs and raises the click event. Press and release play their sounds, raise their events and scale
// the button, whatever its state. The interactable state is the own flag of the engine button on the
// same object. The base keeps no double-tap guard: buttons that start an operation keep their own
// flag and clear it through WaitUntilAsync.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace ui {

class SoundService;

// An idle animation on a button, paused while the button is pressed; played again on release only
// when it plays by itself.
struct ButtonAttentionAnim {
    engine::Tween tween;
    bool autoPlay = true;
};

class BaseButton : public engine::Component,
                   public core::IInjectable,
                   public engine::input::IPointerClickHandler,
                   public engine::input::IPointerDownHandler,
                   public engine::input::IPointerUpHandler {
public:
    std::string description;
    bool playClickSound = true;
    bool playDownSound = true;
    bool playUpSound = true;
    bool triggerHaptic = true;
    bool playUpDownAnim = true;
    float downAnimTargetSize = 0.97f;
    float upAnimTargetSize = 1;
    std::optional<ButtonAttentionAnim> attentionAnim;
    bool logEvent = true;
    core::Event<> onPointerClickEvent;
    core::Event<> onPointerDownEvent;
    core::Event<> onPointerUpEvent;

    void Construct(core::Optional<SoundService> soundService);
    void InjectFrom(core::DiContainer& container) override;

    // The description, or the class name of the concrete button when it is empty.
    std::string Description() const;
    bool IsInteractable();
    void setIsInteractable(bool value);
    engine::Button* Button();
    engine::RectTransform* RectTransform();
    core::Event<>& OnPointerClickEvent() { return onPointerClickEvent; }
    core::Event<>& OnPointerDownEvent() { return onPointerDownEvent; }
    core::Event<>& OnPointerUpEvent() { return onPointerUpEvent; }
    // "<instance id>_button_up_down_anim": names the press tween.
    std::string ButtonUpDownTweenId() const;

    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    void OnPointerUp(engine::input::PointerEventData& eventData) override;
    virtual void SetActive(bool isActive);
    virtual void SetInteractable(bool isInteractable);
    virtual void PlaySound();
    virtual void TriggerHaptic();
    virtual void LogEvent();
    virtual void PlayDownAnim();
    virtual void PlayUpAnim();
    virtual void StopUpDownTweens();

    // Raises the click event only: no sound, haptic or log line.
    void Trigger();
    // Waits `durationInSeconds` of game time, then runs `callBack`; ends without it when the button's
    // object is destroyed first. Start it without awaiting.
    core::Task<void> WaitUntilAsync(float durationInSeconds, std::function<void()> callBack);

    void AddTweenToPause(const engine::Tween& tween);
    void RemoveTweenToPause(const engine::Tween& tween);
    const std::vector<engine::Tween>& tweensToPause() const { return tweensToPause_; }

protected:
    // Plays a named sound through the sound service; nothing without one.
    void PlayNamedSound(const char* name);

    std::shared_ptr<SoundService> soundService_;

private:
    std::vector<engine::Tween> pausedTweens_;
    std::vector<engine::Tween> tweensToPause_;
    engine::ObjectRef<engine::RectTransform> rectTransform_;
    engine::ObjectRef<engine::Button> button_;
};

// The plain button of the screens.
class DefaultButton : public BaseButton {};

} // namespace ui
