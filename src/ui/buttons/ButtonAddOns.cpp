/*
 * Adds press feedback to a button as separate components: a scale tween, sounds and a haptic
 * pulse, so an object can carry whichever it needs. The tween and the haptic react straight to
 * pointer events, while the tap sound hangs on the click event of the engine button on the same
 * object. Sounds go out through a service that injection may leave empty, in which case nothing
 * plays.
 */
#include "ui/buttons/ButtonAddOns.h"

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Button.h"
#include "ui/audio/SoundService.h"
#include "ui/buttons/ButtonSoundNames.h"

namespace ui {

std::string ButtonTween::TweenId() const {
    return fmt::format("{0}_button_up_down_anim", GetInstanceID());
}

void ButtonTween::OnPointerDown(engine::input::PointerEventData&) {
    const std::string id = TweenId();
    engine::Tween::Kill(id, true);
    engine::DOScale(transform(), downAnimTargetSize, 0.1f).SetEase(engine::Ease::InOutSine).SetId(id);
}

void ButtonTween::OnPointerUp(engine::input::PointerEventData&) {
    const std::string id = TweenId();
    // Same id as the press, so a quick release stops a shrink still running instead of both tweens
    // driving one scale.
    engine::Tween::Kill(id);
    engine::DOScale(transform(), upAnimTargetSize, 0.1f).SetEase(engine::Ease::OutBack).SetId(id);
}

void ButtonTween::OnDestroy() {
    engine::Tween::Kill(TweenId());
}

void ButtonSound::Construct(core::Optional<SoundService> soundService) {
    soundService_ = soundService.Ptr();
}

void ButtonSound::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::Button* ButtonSound::Button() {
    // The lookup is repeated until it finds a button, so one added after the first call is still
    // picked up.
    if (!button_) button_ = GetComponent<engine::Button>();
    return button_.Get();
}

void ButtonSound::OnEnable() {
    if (auto* button = Button())
        KeepWhileEnabled(button->onClick.Add([this] {
            if (playTapSound) Play(ButtonSoundNames::ButtonTap);
        }));
}

void ButtonSound::OnPointerDown(engine::input::PointerEventData&) {
    if (playDownSound) Play(ButtonSoundNames::ButtonDown);
}

void ButtonSound::OnPointerUp(engine::input::PointerEventData&) {
    if (playUpSound) Play(ButtonSoundNames::ButtonUp);
}

void ButtonSound::Play(const char* name) {
    if (soundService_) soundService_->Play(name);
}

void ButtonHaptic::OnPointerDown(engine::input::PointerEventData&) {
    engine::haptics::Haptics::Pulse(hapticType);
}

} // namespace ui
