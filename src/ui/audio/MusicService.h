#pragma once
// Plays the game's music tracks by name with cross-fades. Tracks register themselves while enabled;
// playing one fades the other active tracks out. The player's switch is kept in the save file under
// "Korvel.MusicService.IsMusicEnabled" (on when never stored): switching it off fades every active
// track out and pauses it, switching it on fades them back in where they were.
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/save/SaveService.h"
#include "ui/audio/MusicComponent.h"
#include "ui/audio/SavedSwitch.h"

namespace engine {
class AudioMixerGroup;
class AudioMixerSnapshot;
} // namespace engine

namespace ui {

class MusicService : public core::IDisposable, public core::ServiceLifetime {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.MusicService";
    static constexpr const char* IsMusicEnabledKey = "Korvel.MusicService.IsMusicEnabled";

    struct Settings {
        std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    };

    void Construct(core::Optional<Settings> settings, core::Optional<foundation::SaveService> saveService);
    void Dispose() override;

    bool IsMusicEnabled() const { return enabled_.Get(); }
    void SetMusicEnabled(bool enabled);
    core::Event<bool> OnMusicStatusChanged;

    // A second track of a registered name is logged and not registered; a persistent one is destroyed.
    void Add(MusicComponent& music);
    // Fades the track out and unregisters it.
    void Remove(MusicComponent& music);
    bool Has(const std::string& name) const;
    // Logs "Can't find music: " + name when there is none.
    MusicComponent* Get(const std::string& name) const;
    void Play(const std::string& name);

    void PauseAll();
    void UnPauseAll();
    void StopAll();
    // Stops the active tracks that do not loop and have ended, once a second, until none is active.
    core::Task<void> CleanUp();
    void TransitionToSnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot, float duration);
    std::shared_ptr<engine::AudioMixerGroup> MusicMixerGroup() const { return settings_->musicMixerGroup; }

    std::vector<MusicComponent*> MusicList() const;
    // Tracks playing, fading in, or waiting for music to come on.
    std::vector<MusicComponent*> ActiveMusicList() const;

    // For the tracks themselves.
    void AddActive(MusicComponent& music);
    void RemoveActive(MusicComponent& music);
    void Forget(MusicComponent& music);
    void StartCleanUp();

private:
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    SavedSwitch enabled_{IsMusicEnabledKey};
    std::vector<engine::ObjectRef<MusicComponent>> musicList_;
    std::vector<engine::ObjectRef<MusicComponent>> activeMusicList_;
    std::vector<core::Task<void>> cleanUps_;
};

} // namespace ui
