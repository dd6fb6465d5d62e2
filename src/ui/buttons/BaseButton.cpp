/*
 * Turns pointer events into sound, haptics, events and a scale animation. Sounds go by name
 * through the injected sound service, and the engine button on the same object decides whether a
 * tap counts. Press and release work as a pair: PlayDownAnim pauses the registered tweens and
 * remembers them, and PlayUpAnim resumes exactly those. Most steps are virtual, so a derived
 * button can replace one and keep the order.
 */
#include "ui/buttons/BaseButton.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/DelayThen.h"
#include "core/tasks/Waits.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/audio/SoundService.h"
#include "ui/buttons/ButtonSoundNames.h"

namespace ui {

using engine::haptics::Haptics;
using engine::haptics::HapticType;

void BaseButton::Construct(core::Optional<ui::SoundService> soundService) {
    // A tree may be injected twice (its scene's container, then the main one): a container without the
    // sound service leaves the one the button has.
    foundation::TakeIfGiven(soundService_, soundService);
}

void BaseButton::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

// The class name loses its namespace: in "ui::DefaultButton" the last "::" is at 2, so the text
// from 4 on, "DefaultButton", is returned. typeid of *this gives the concrete class, not
// BaseButton.
std::string BaseButton::Description() const {
    if (!description.empty()) return description;
    std::string name = core::TypeName(typeid(*this));
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

engine::Button* BaseButton::Button() {
    // Looked up on first use and kept. A failed lookup is tried again at the next call, so an
    // engine button added later is still found.
    if (!button_) button_ = GetComponent<engine::Button>();
    return button_.Get();
}

engine::RectTransform* BaseButton::RectTransform() {
    if (!rectTransform_) rectTransform_ = GetComponent<engine::RectTransform>();
    return rectTransform_.Get();
}

bool BaseButton::IsInteractable() {
    auto* button = Button();
    // Without an engine button nothing forbids the tap.
    return !button || button->interactable();
}

void BaseButton::setIsInteractable(bool value) {
    if (auto* button = Button()) button->setInteractable(value);
}

std::string BaseButton::ButtonUpDownTweenId() const {
    // The instance id keeps one button's Kill from stopping the press animation of another.
    return fmt::format("{0}_button_up_down_anim", GetInstanceID());
}

void BaseButton::OnPointerClick(engine::input::PointerEventData&) {
    if (playClickSound) PlaySound();
    if (triggerHaptic) TriggerHaptic();
    // Sound and haptic come before this check because they answer a disabled button too, each
    // choosing its own variant.
    if (!IsInteractable()) return;
    if (logEvent) LogEvent();
    onPointerClickEvent.Invoke();
}

void BaseButton::OnPointerDown(engine::input::PointerEventData&) {
    if (playDownSound) PlayNamedSound(ButtonSoundNames::ButtonDown);
    onPointerDownEvent.Invoke();
    PlayDownAnim();
}

void BaseButton::OnPointerUp(engine::input::PointerEventData&) {
    if (playUpSound) PlayNamedSound(ButtonSoundNames::ButtonUp);
    onPointerUpEvent.Invoke();
    PlayUpAnim();
}

void BaseButton::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void BaseButton::SetInteractable(bool isInteractable) {
    setIsInteractable(isInteractable);
}

void BaseButton::PlaySound() {
    PlayNamedSound(IsInteractable() ? ButtonSoundNames::ButtonTap : ButtonSoundNames::ButtonInactive);
}

void BaseButton::TriggerHaptic() {
    Haptics::Pulse(IsInteractable() ? HapticType::Selection : HapticType::Warning);
}

void BaseButton::LogEvent() {
    core::Log::Info("Button clicked: " + Description());
}

void BaseButton::PlayDownAnim() {
    if (attentionAnim) attentionAnim->tween.Pause();
    // What this press pauses is recorded separately, so the release acts on the same tweens even
    // if tweensToPause_ changes in between.
    for (const auto& tween : tweensToPause_) {
        tween.Pause();
        pausedTweens_.push_back(tween);
    }
    // Only the scaling is optional; the pausing above has already happened.
    if (!playUpDownAnim) return;
    const std::string id = ButtonUpDownTweenId();
    // Press and release share one id, so a release animation still running is stopped before it
    // can compete for the same scale.
    engine::Tween::Kill(id);
    engine::DOScale(transform(), downAnimTargetSize, 0.1f).SetEase(engine::Ease::InOutSine).SetId(id);
}

void BaseButton::PlayUpAnim() {
    if (playUpDownAnim) {
        const std::string id = ButtonUpDownTweenId();
        engine::Tween::Kill(id);
        engine::DOScale(transform(), upAnimTargetSize, 0.1f).SetEase(engine::Ease::OutBack).SetId(id);
    }
    // TogglePause flips the state rather than setting it, so the list is emptied afterwards: a
    // second release without a press must not pause these tweens again.
    for (const auto& tween : pausedTweens_)
        tween.TogglePause();
    pausedTweens_.clear();
    if (attentionAnim && attentionAnim->autoPlay) attentionAnim->tween.Play();
}

void BaseButton::StopUpDownTweens() {
    engine::Tween::Kill(ButtonUpDownTweenId());
}

void BaseButton::Trigger() {
    onPointerClickEvent.Invoke();
}

core::Task<void> BaseButton::WaitUntilAsync(float durationInSeconds, std::function<void()> callBack) {
    // The token ties the wait to the object's life, so the callback may use the button.
    return core::Tasks::DelayThen(durationInSeconds, GetCancellationTokenOnDestroy(), std::move(callBack));
}

void BaseButton::AddTweenToPause(const engine::Tween& tween) {
    tweensToPause_.push_back(tween);
}

void BaseButton::RemoveTweenToPause(const engine::Tween& tween) {
    // Removes every equal entry, also when the tween was added twice. One already paused by a
    // current press stays in pausedTweens_ and is still toggled on release.
    tweensToPause_.erase(std::remove(tweensToPause_.begin(), tweensToPause_.end(), tween),
                         tweensToPause_.end());
}

void BaseButton::PlayNamedSound(const char* name) {
    if (soundService_) soundService_->Play(name);
}

} // namespace ui
