#pragma once
// One named sound effect: an audio source on the same object and the clips it plays. While enabled it
// is registered with the sound service (unless told not to), which finds it by name. Overlapping
// plays share the one source: a play while it still sounds plays the clip once more on top.
//
// A sound made from the game's sound bank carries a clip source instead of clips; its clip is made on
// the first play, so start-up does not render every sound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace ui {

class SoundService;

class SoundComponent : public engine::Component, public core::IInjectable {
public:
    using ClipSource = std::function<std::shared_ptr<engine::AudioClip>()>;

    std::string soundName;
    bool addToService = true;
    float volume = 0.75f;
    float pitch = 1;
    bool loop = false;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Asked for the clip when there are no clips at the first play.
    ClipSource clipSource;

    void Construct(core::Optional<SoundService> soundService);
    void InjectFrom(core::DiContainer& container) override;
    // Routes the source to the service's mixer group and gives it the first clip and the fields.
    void SetDefaults();

    SoundComponent& SetClip(std::shared_ptr<engine::AudioClip> clip);
    SoundComponent& SetVolume(float value);
    SoundComponent& SetPitch(float value);
    SoundComponent& SetLoop(bool loopStatus);
    SoundComponent& SetMute(bool muteStatus);
    // Another of the clips, chosen uniformly; logs and keeps the clip with fewer than two.
    SoundComponent& SetRandomClip();
    SoundComponent& SetRandomPitch(float minPitch, float maxPitch);
    SoundComponent& SetRandomVolume(float minVolume, float maxVolume);
    // Stops the source's running fades (without completing them) first.
    SoundComponent& FadeToVolume(float value, float duration, std::function<void()> onComplete = {});
    SoundComponent& FadeToPitch(float value, float duration, std::function<void()> onComplete = {});

    // Nothing while sound is off.
    void Play();
    void Pause();
    // Only while sound is on.
    void UnPause();
    void Stop();

    const std::string& SoundName() const { return soundName; }
    float Volume() const;
    float Pitch() const;
    bool Loop() const;
    const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const { return clips; }
    engine::AudioSource* AudioSource();
    bool IsSoundEnabled() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The first clip, made from the clip source when there is none yet.
    void EnsureClip();

    engine::ObjectRef<engine::AudioSource> audioSource_;
    std::shared_ptr<SoundService> soundService_;
};

} // namespace ui
