/*
 * Plays one sound effect through the audio source on its object. Awake sets the source up at its
 * real volume, since effects start at once instead of fading in. Enabling registers the component
 * with the sound service if addToService is set, and disabling removes it. The service's switch
 * holds back Play and UnPause, while Pause and Stop work regardless.
 */
#include "ui/audio/SoundComponent.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/AudioTweens.h"
#include "ui/audio/AudioClipList.h"
#include "ui/audio/SoundService.h"

namespace ui {

void SoundComponent::Construct(core::Optional<SoundService> soundService) {
    soundService_ = soundService.Ptr();
}

void SoundComponent::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void SoundComponent::Awake() {
    SetDefaults();
}

void SoundComponent::SetDefaults() {
    auto* source = AudioSource();
    if (!source) return;
    if (soundService_) source->setOutputAudioMixerGroup(soundService_->SoundMixerGroup());
    audio_clips::ApplyDefaults(*source, clips, volume, pitch, loop);
}

void SoundComponent::OnEnable() {
    if (addToService && soundService_) soundService_->Add(*this);
}

void SoundComponent::OnDisable() {
    // Has checks the name first, so a component whose name is not registered skips the removal.
    if (soundService_ && soundService_->Has(soundName)) soundService_->Remove(*this);
}

void SoundComponent::OnDestroy() {
    // Reads the stored reference rather than AudioSource(), which would look the component up
    // again during destruction.
    if (auto* source = audioSource_.Get()) engine::Tween::Kill(source);
}

SoundComponent& SoundComponent::SetVolume(float value) {
    if (auto* source = AudioSource()) source->setVolume(value);
    return *this;
}

SoundComponent& SoundComponent::SetRandomClip() {
    // With fewer than two clips there is nothing to change to, so the current clip stays.
    if (clips.size() < 2) {
        core::Log::Warning("You have only one clip in clips list. Can't set random clip!");
        return *this;
    }
    auto* source = AudioSource();
    if (source) audio_clips::SetOtherClip(*source, clips);
    return *this;
}

SoundComponent& SoundComponent::FadeToVolume(float value, float duration, std::function<void()> onComplete) {
    auto* source = AudioSource();
    if (!source) return *this;
    // The kill comes before the new tween is made, as it would otherwise end that one too.
    engine::Tween::Kill(source);
    auto tween = engine::DOFade(*source, value, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return *this;
}

SoundComponent& SoundComponent::FadeToPitch(float value, float duration, std::function<void()> onComplete) {
    auto* source = AudioSource();
    if (!source) return *this;
    engine::Tween::Kill(source);
    auto tween = engine::DOPitch(*source, value, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return *this;
}

void SoundComponent::Play() {
    if (!IsSoundEnabled()) return;
    // Must run before the clip check below, because a sound with a clip source has no clip until
    // its first play.
    EnsureClip();
    auto* source = AudioSource();
    if (!source || !source->clip()) return;
    // A sound still playing gets a one-shot on top, so quick repeats overlap instead of cutting
    // the first one off.
    if (source->isPlaying())
        source->PlayOneShot(source->clip());
    else
        source->Play();
}

void SoundComponent::Pause() {
    if (auto* source = AudioSource()) source->Pause();
}

void SoundComponent::UnPause() {
    if (!IsSoundEnabled()) return;
    if (auto* source = AudioSource()) source->UnPause();
}

void SoundComponent::Stop() {
    if (auto* source = AudioSource()) source->Stop();
}

bool SoundComponent::IsSoundEnabled() const {
    // Without a service sound counts as on, so a lone component still plays; a music track in the
    // same position stays silent.
    return !soundService_ || soundService_->IsSoundEnabled();
}

} // namespace ui
