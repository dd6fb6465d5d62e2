#include "ui/audio/MusicComponent.h"

#include <cmath>

#include "core/di/DiContainer.h"
#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AudioTweens.h"
#include "ui/audio/MusicService.h"

namespace ui {

void MusicComponent::Construct(core::Optional<MusicService> musicService) {
    musicService_ = musicService.Ptr();
}

void MusicComponent::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::AudioSource* MusicComponent::AudioSource() {
    if (!audioSource_) audioSource_ = GetComponent<engine::AudioSource>();
    return audioSource_.Get();
}

void MusicComponent::Awake() {
    if (persist) {
        // Only a root object survives a scene change.
        gameObject().transform().SetParent(nullptr);
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    SetDefaults();
}

void MusicComponent::SetDefaults() {
    previousVolume_ = volume;
    auto* source = AudioSource();
    if (!source) return;
    if (musicService_) source->setOutputAudioMixerGroup(musicService_->MusicMixerGroup());
    source->setPlayOnAwake(false);
    source->setClip(clips.empty() ? nullptr : clips.front());
    source->setVolume(0);
    source->setPitch(pitch);
    source->setLoop(loop);
    source->setMute(false);
}

void MusicComponent::OnEnable() {
    if (musicService_) musicService_->Add(*this);
}

void MusicComponent::OnDisable() {
    if (musicService_ && musicService_->Has(musicName)) musicService_->Remove(*this);
}

void MusicComponent::OnDestroy() {
    if (musicService_) musicService_->Forget(*this);
    if (auto* source = audioSource_.Get()) engine::Tween::Kill(source);
}

MusicComponent& MusicComponent::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (auto* source = AudioSource()) source->setClip(std::move(clip));
    return *this;
}

MusicComponent& MusicComponent::SetVolume(float value) {
    previousVolume_ = value;
    if (auto* source = AudioSource()) source->setVolume(value);
    return *this;
}

MusicComponent& MusicComponent::SetPitch(float value) {
    if (auto* source = AudioSource()) source->setPitch(value);
    return *this;
}

MusicComponent& MusicComponent::SetLoop(bool loopStatus) {
    if (auto* source = AudioSource()) source->setLoop(loopStatus);
    return *this;
}

MusicComponent& MusicComponent::SetMute(bool muteStatus) {
    if (auto* source = AudioSource()) source->setMute(muteStatus);
    return *this;
}

MusicComponent& MusicComponent::SetRandomClip() {
    auto* source = AudioSource();
    if (clips.size() < 2 || !source) return *this;
    std::vector<std::shared_ptr<engine::AudioClip>> others;
    for (const auto& clip : clips)
        if (clip != source->clip()) others.push_back(clip);
    if (!others.empty())
        source->setClip(
            others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]);
    return *this;
}

MusicComponent& MusicComponent::SetRandomPitch(float minPitch, float maxPitch) {
    return SetPitch(engine::Random::Range(minPitch, maxPitch));
}

MusicComponent& MusicComponent::SetRandomVolume(float minVolume, float maxVolume) {
    return SetVolume(engine::Random::Range(minVolume, maxVolume));
}

MusicComponent& MusicComponent::FadeToVolume(float value, float duration,
                                             std::function<void(MusicComponent&)> onComplete) {
    previousVolume_ = value;
    auto* source = AudioSource();
    if (!source) return *this;
    engine::Tween::Kill(source);
    auto tween = engine::DOFade(*source, value, duration);
    if (onComplete) tween.OnComplete([this, onComplete = std::move(onComplete)] { onComplete(*this); });
    return *this;
}

MusicComponent& MusicComponent::FadeToPitch(float value, float duration,
                                            std::function<void(MusicComponent&)> onComplete) {
    auto* source = AudioSource();
    if (!source) return *this;
    engine::Tween::Kill(source);
    auto tween = engine::DOPitch(*source, value, duration);
    if (onComplete) tween.OnComplete([this, onComplete = std::move(onComplete)] { onComplete(*this); });
    return *this;
}

void MusicComponent::EnsureClip() {
    auto* source = AudioSource();
    if (!source || source->clip()) return;
    if (clips.empty() && clipSource) {
        if (auto clip = clipSource()) clips.push_back(std::move(clip));
    }
    if (!clips.empty()) source->setClip(clips.front());
}

void MusicComponent::Play(bool stopAll, float crossFadeDuration) {
    if (!musicService_) return;
    musicService_->AddActive(*this);
    if (stopAll) {
        const bool on = IsMusicEnabled();
        for (auto* other : musicService_->ActiveMusicList()) {
            if (other == this || other->musicName == musicName) continue;
            if (on)
                other->Stop(crossFadeDuration);
            else
                musicService_->RemoveActive(*other);
        }
    }
    if (!IsMusicEnabled()) return;
    auto* source = AudioSource();
    if (!source) return;
    EnsureClip();
    engine::Tween::Kill(source);
    engine::DOFade(*source, previousVolume_, crossFadeDuration).OnStart([source] {
        if (source->isPlaying()) return;
        source->setVolume(0);
        source->Play();
    });
    if (!source->loop()) musicService_->StartCleanUp();
}

void MusicComponent::Pause(float fadeOutDuration) {
    auto* source = AudioSource();
    if (!source) return;
    engine::Tween::Kill(source);
    engine::DOFade(*source, 0, fadeOutDuration).OnComplete([source] { source->Pause(); });
}

void MusicComponent::UnPause(float fadeInDuration) {
    if (!IsMusicEnabled()) return;
    auto* source = AudioSource();
    if (!source) return;
    EnsureClip();
    engine::Tween::Kill(source);
    engine::DOFade(*source, previousVolume_, fadeInDuration).OnStart([source] {
        if (std::abs(source->time()) < 1e-5f)
            source->Play();
        else
            source->UnPause();
    });
}

void MusicComponent::Stop(float fadeOutDuration) {
    if (musicService_) musicService_->RemoveActive(*this);
    auto* source = AudioSource();
    if (!source) return;
    engine::Tween::Kill(source);
    engine::DOFade(*source, 0, fadeOutDuration).OnComplete([source] { source->Stop(); });
}

float MusicComponent::Volume() const {
    auto* source = audioSource_.Get();
    return source ? source->volume() : volume;
}

float MusicComponent::Pitch() const {
    auto* source = audioSource_.Get();
    return source ? source->pitch() : pitch;
}

bool MusicComponent::Loop() const {
    auto* source = audioSource_.Get();
    return source ? source->loop() : loop;
}

bool MusicComponent::IsMusicEnabled() const {
    return musicService_ && musicService_->IsMusicEnabled();
}

} // namespace ui
