#pragma once
// One named music track: an audio source on the same object and its clips. Tracks start silent and
// fade in; while enabled a track is registered with the music service. A `persist` track survives
// scene changes, and a later scene's copy of it goes.
//
// A track made from the game's sound bank carries a clip source instead of clips; its clip is made on
// its first play.
#include <functional>
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "ui/audio/AudioClipComponent.h"

namespace ui {

class MusicService;

class MusicComponent : public AudioClipComponent<MusicComponent>, public core::IInjectable {
public:
    MusicComponent() : AudioClipComponent(true) {}

    std::string musicName;
    bool persist = false;

    void Construct(core::Optional<MusicService> musicService);
    void InjectFrom(core::DiContainer& container) override;
    void SetDefaults();

    // Also the volume a fade-in returns to.
    MusicComponent& SetVolume(float value);
    // Silent with fewer than two clips.
    MusicComponent& SetRandomClip();
    MusicComponent& FadeToVolume(float value, float duration,
                                 std::function<void(MusicComponent&)> onComplete = {});
    MusicComponent& FadeToPitch(float value, float duration,
                                std::function<void(MusicComponent&)> onComplete = {});

    // Makes the track active; with stopAll the other active tracks fade out over the same time. While
    // music is off it only stays active, to start when music comes on.
    void Play(bool stopAll = true, float crossFadeDuration = 1);
    void Pause(float fadeOutDuration);
    // Nothing while music is off.
    void UnPause(float fadeInDuration);
    void Stop(float fadeOutDuration);

    const std::string& MusicName() const { return musicName; }
    bool Persist() const { return persist; }
    bool IsMusicEnabled() const;
    float previousVolume() const { return previousVolume_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<MusicService> musicService_;
    float previousVolume_ = 0.75f;
};

} // namespace ui
