#pragma once
// The part a sound effect and a music track share: an audio source on the same object, the clips it
// plays, and the setters that go straight to the source. Setters return the concrete component so the
// calls chain; the fields are what the source starts with and what the getters read without a source.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/audio/AudioClipList.h"

namespace ui {

template <typename Derived> class AudioClipComponent : public engine::Component {
public:
    using ClipSource = audio_clips::ClipSource;

    float volume = 0.75f;
    float pitch = 1;
    bool loop;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Asked for the clip when there are no clips at the first play.
    ClipSource clipSource;

    Derived& SetClip(std::shared_ptr<engine::AudioClip> clip) {
        if (auto* source = AudioSource()) source->setClip(std::move(clip));
        return Self();
    }
    Derived& SetPitch(float value) {
        if (auto* source = AudioSource()) source->setPitch(value);
        return Self();
    }
    Derived& SetLoop(bool loopStatus) {
        if (auto* source = AudioSource()) source->setLoop(loopStatus);
        return Self();
    }
    Derived& SetMute(bool muteStatus) {
        if (auto* source = AudioSource()) source->setMute(muteStatus);
        return Self();
    }
    Derived& SetRandomPitch(float minPitch, float maxPitch) {
        return SetPitch(engine::Random::Range(minPitch, maxPitch));
    }
    Derived& SetRandomVolume(float minVolume, float maxVolume) {
        return Self().SetVolume(engine::Random::Range(minVolume, maxVolume));
    }

    float Volume() const {
        auto* source = audioSource_.Get();
        return source ? source->volume() : volume;
    }
    float Pitch() const {
        auto* source = audioSource_.Get();
        return source ? source->pitch() : pitch;
    }
    bool Loop() const {
        auto* source = audioSource_.Get();
        return source ? source->loop() : loop;
    }
    const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const { return clips; }
    engine::AudioSource* AudioSource() {
        if (!audioSource_) audioSource_ = GetComponent<engine::AudioSource>();
        return audioSource_.Get();
    }

protected:
    explicit AudioClipComponent(bool loopByDefault) : loop(loopByDefault) {}

    // The first clip, made from the clip source when there is none yet.
    void EnsureClip() { audio_clips::EnsureClip(AudioSource(), clips, clipSource); }

    engine::ObjectRef<engine::AudioSource> audioSource_;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace ui
