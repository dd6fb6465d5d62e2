/*
 * Drives one track's audio source through fades and tells the music service when the track is
 * active. The source starts at volume 0 while previousVolume_ remembers the level to fade in to,
 * so fading out never loses the wanted volume. Each fade first kills the tweens on the source, so
 * that a fade-out still running cannot stop or pause a track that was just started again. Without
 * a music service, music counts as off and Play does nothing.
 */
#include "ui/audio/MusicComponent.h"

#include <cmath>

#include "core/di/DiContainer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AudioTweens.h"
#include "ui/audio/AudioClipList.h"
#include "ui/audio/MusicService.h"

namespace ui {

void MusicComponent::Construct(core::Optional<MusicService> musicService) {
    musicService_ = musicService.Ptr();
}

void MusicComponent::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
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
    // Taken from the field before the source is set to 0: with volume 0.75 the source is silent
    // and the first Play fades to 0.75.
    previousVolume_ = volume;
    auto* source = AudioSource();
    if (!source) return;
    if (musicService_) source->setOutputAudioMixerGroup(musicService_->MusicMixerGroup());
    // Silent until a play fades it in.
    audio_clips::ApplyDefaults(*source, clips, 0, pitch, loop);
}

void MusicComponent::OnEnable() {
    if (musicService_) musicService_->Add(*this);
}

void MusicComponent::OnDisable() {
    // Has goes by name, so it is also true for an unregistered duplicate; Remove then checks for
    // this very object and leaves the registered track alone.
    if (musicService_ && musicService_->Has(musicName)) musicService_->Remove(*this);
}

void MusicComponent::OnDestroy() {
    // Forget drops the track from both service lists without starting a fade, since the source is
    // going too. Killing the tweens keeps their callbacks, which hold a raw source pointer, from
    // running later.
    if (musicService_) musicService_->Forget(*this);
    if (auto* source = audioSource_.Get()) engine::Tween::Kill(source);
}

MusicComponent& MusicComponent::SetVolume(float value) {
    previousVolume_ = value;
    if (auto* source = AudioSource()) source->setVolume(value);
    return *this;
}

MusicComponent& MusicComponent::SetRandomClip() {
    auto* source = AudioSource();
    if (clips.size() < 2 || !source) return *this;
    audio_clips::SetOtherClip(*source, clips);
    return *this;
}

MusicComponent& MusicComponent::FadeToVolume(float value, float duration,
                                             std::function<void(MusicComponent&)> onComplete) {
    // Remembered even without a source, and before the fade ends: after a fade to 0.3, a later
    // Pause and UnPause come back to 0.3.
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

void MusicComponent::Play(bool stopAll, float crossFadeDuration) {
    if (!musicService_) return;
    // Must come before the check of the switch: a track asked for while music is off has to be in
    // the active list for UnPauseAll to start it later.
    musicService_->AddActive(*this);
    if (stopAll) {
        const bool on = IsMusicEnabled();
        // The list is a fresh copy, so Stop and RemoveActive can change the service's own list
        // during the loop. With music off the others just leave the active list, so that they
        // don't start along with this track when music comes on.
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
        // A track caught halfway through its fade-out is still playing; it keeps its position and
        // current volume instead of restarting from silence.
        if (source->isPlaying()) return;
        source->setVolume(0);
        source->Play();
    });
    // A looping track does not end by itself, so only the others need the clean-up to take them
    // off the active list.
    if (!source->loop()) musicService_->StartCleanUp();
}

void MusicComponent::Pause(float fadeOutDuration) {
    auto* source = AudioSource();
    if (!source) return;
    engine::Tween::Kill(source);
    // Unlike Stop, this leaves the track in the active list, where UnPauseAll finds it again.
    engine::DOFade(*source, 0, fadeOutDuration).OnComplete([source] { source->Pause(); });
}

void MusicComponent::UnPause(float fadeInDuration) {
    if (!IsMusicEnabled()) return;
    auto* source = AudioSource();
    if (!source) return;
    EnsureClip();
    engine::Tween::Kill(source);
    engine::DOFade(*source, previousVolume_, fadeInDuration).OnStart([source] {
        // A position of about 0 means the track has not begun, for instance because it was asked
        // for while music was off, so there is nothing to resume and it needs Play.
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

bool MusicComponent::IsMusicEnabled() const {
    return musicService_ && musicService_->IsMusicEnabled();
}

} // namespace ui
