#include "ui/audio/SoundComponent.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/tween/AudioTweens.h"
#include "ui/audio/SoundService.h"

namespace ui {

void SoundComponent::Construct(core::Optional<SoundService> soundService) {
    soundService_ = soundService.Ptr();
}

void SoundComponent::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::AudioSource* SoundComponent::AudioSource() {
    if (!audioSource_) audioSource_ = GetComponent<engine::AudioSource>();
    return audioSource_.Get();
}

void SoundComponent::Awake() {
    SetDefaults();
}

void SoundComponent::SetDefaults() {
    auto* source = AudioSource();
    if (!source) return;
    if (soundService_) source->setOutputAudioMixerGroup(soundService_->SoundMixerGroup());
    source->setPlayOnAwake(false);
    source->setClip(clips.empty() ? nullptr : clips.front());
    source->setVolume(volume);
    source->setPitch(pitch);
    source->setLoop(loop);
    source->setMute(false);
}

void SoundComponent::OnEnable() {
    if (addToService && soundService_) soundService_->Add(*this);
}

void SoundComponent::OnDisable() {
    if (soundService_ && soundService_->Has(soundName)) soundService_->Remove(*this);
}

void SoundComponent::OnDestroy() {
    if (auto* source = audioSource_.Get()) engine::Tween::Kill(source);
}

SoundComponent& SoundComponent::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (auto* source = AudioSource()) source->setClip(std::move(clip));
    return *this;
}

SoundComponent& SoundComponent::SetVolume(float value) {
    if (auto* source = AudioSource()) source->setVolume(value);
    return *this;
}

SoundComponent& SoundComponent::SetPitch(float value) {
    if (auto* source = AudioSource()) source->setPitch(value);
    return *this;
}

SoundComponent& SoundComponent::SetLoop(bool loopStatus) {
    if (auto* source = AudioSource()) source->setLoop(loopStatus);
    return *this;
}

SoundComponent& SoundComponent::SetMute(bool muteStatus) {
    if (auto* source = AudioSource()) source->setMute(muteStatus);
    return *this;
}

SoundComponent& SoundComponent::SetRandomClip() {
    if (clips.size() < 2) {
        core::Log::Warning("You have only one clip in clips list. Can't set random clip!");
        return *this;
    }
    auto* source = AudioSource();
    if (!source) return *this;
    std::vector<std::shared_ptr<engine::AudioClip>> others;
    for (const auto& clip : clips)
        if (clip != source->clip()) others.push_back(clip);
    if (others.empty()) return *this;
    source->setClip(
        others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]);
    return *this;
}

SoundComponent& SoundComponent::SetRandomPitch(float minPitch, float maxPitch) {
    return SetPitch(engine::Random::Range(minPitch, maxPitch));
}

SoundComponent& SoundComponent::SetRandomVolume(float minVolume, float maxVolume) {
    return SetVolume(engine::Random::Range(minVolume, maxVolume));
}

SoundComponent& SoundComponent::FadeToVolume(float value, float duration, std::function<void()> onComplete) {
    auto* source = AudioSource();
    if (!source) return *this;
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

void SoundComponent::EnsureClip() {
    auto* source = AudioSource();
    if (!source || source->clip()) return;
    if (clips.empty() && clipSource) {
        if (auto clip = clipSource()) clips.push_back(std::move(clip));
    }
    if (!clips.empty()) source->setClip(clips.front());
}

void SoundComponent::Play() {
    if (!IsSoundEnabled()) return;
    EnsureClip();
    auto* source = AudioSource();
    if (!source || !source->clip()) return;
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

float SoundComponent::Volume() const {
    auto* source = audioSource_.Get();
    return source ? source->volume() : volume;
}

float SoundComponent::Pitch() const {
    auto* source = audioSource_.Get();
    return source ? source->pitch() : pitch;
}

bool SoundComponent::Loop() const {
    auto* source = audioSource_.Get();
    return source ? source->loop() : loop;
}

bool SoundComponent::IsSoundEnabled() const {
    return !soundService_ || soundService_->IsSoundEnabled();
}

} // namespace ui
