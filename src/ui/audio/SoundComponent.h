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

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "ui/audio/AudioClipComponent.h"

namespace ui {

class SoundService;

class SoundComponent : public AudioClipComponent<SoundComponent>, public core::IInjectable {
public:
    SoundComponent() : AudioClipComponent(false) {}

    std::string soundName;
    bool addToService = true;

    void Construct(core::Optional<SoundService> soundService);
    void InjectFrom(core::DiContainer& container) override;
    // Routes the source to the service's mixer group and gives it the first clip and the fields.
    void SetDefaults();

    SoundComponent& SetVolume(float value);
    // Another of the clips, chosen uniformly; logs and keeps the clip with fewer than two.
    SoundComponent& SetRandomClip();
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
    bool IsSoundEnabled() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<SoundService> soundService_;
};

} // namespace ui
