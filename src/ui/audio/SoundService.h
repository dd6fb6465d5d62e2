#pragma once
// Plays the game's short sounds by name. Sounds are audio sources registered under a name; a sound
// played again while it still sounds plays once more on top, so quick repeats overlap. While sound is
// switched off nothing plays. The switch is kept in the save file under
// "Korvel.SoundService.IsSoundEnabled".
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

class SoundService {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.SoundService";
    static constexpr const char* IsSoundEnabledKey = "Korvel.SoundService.IsSoundEnabled";

    struct Settings {
        // Every registered sound outputs to it (none: straight to the master).
        std::shared_ptr<engine::AudioMixerGroup> soundMixerGroup;
    };

    // With the save file the switch starts as stored there (on when absent) and every change is stored.
    void Construct(core::Optional<Settings> settings, core::Optional<foundation::SaveService> saveService);

    bool IsSoundEnabled() const { return soundList_.enabled(); }
    // Tells OnSoundStatusChanged when the switch changes; switching off stops what sounds.
    void SetSoundEnabled(bool enabled);
    core::Event<bool> OnSoundStatusChanged;

    // A later registration under the same name wins.
    void Register(const std::string& name, engine::AudioSource& source);
    void Unregister(const std::string& name);
    engine::AudioSource* Get(const std::string& name) const;

    // Nothing when no live sound has that name or sound is off.
    void Play(const std::string& name);

private:
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    AudioChannel soundList_{IsSoundEnabledKey, "SoundService", "sound"};
};

} // namespace ui
