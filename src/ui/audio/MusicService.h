#pragma once
// Plays the game's music tracks by name, one at a time: playing a track stops the others. While music
// is switched off nothing sounds, and the track asked for starts when music is switched on again. The
// switch is kept in the save file under "Korvel.MusicService.IsMusicEnabled".
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "foundation/save/SaveService.h"
#include "ui/audio/AudioChannel.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace ui {

class MusicService {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.MusicService";
    static constexpr const char* IsMusicEnabledKey = "Korvel.MusicService.IsMusicEnabled";
    static constexpr const char* Tag = "MusicService";

    struct Settings {
        std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    };

    // With the save file the switch starts as stored there (on when absent) and every change is stored.
    void Construct(core::Optional<Settings> settings, core::Optional<foundation::SaveService> saveService);

    bool IsMusicEnabled() const { return musicList_.enabled(); }
    void SetMusicEnabled(bool enabled);
    core::Event<bool> OnMusicStatusChanged;

    // Registered tracks loop.
    void Register(const std::string& name, engine::AudioSource& source);
    // Logs "Can't find music: " + name when there is none.
    engine::AudioSource* Get(const std::string& name) const;

    void Play(const std::string& name);
    void Stop();
    // The track asked for last (also while music is off), or "".
    const std::string& CurrentMusic() const { return current_; }

private:
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    AudioChannel musicList_{IsMusicEnabledKey, Tag, "music"};
    std::string current_;
};

} // namespace ui
