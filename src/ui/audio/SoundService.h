#pragma once
// Plays the game's sound effects by name. Sound components register themselves while enabled; a play
// finds the first live one of that name (names compared without surrounding white space) and plays
// it. A name nobody carries plays nothing. The player's switch is kept in the save file under
// "Korvel.SoundService.IsSoundEnabled" (on when never stored); while it is off nothing plays.
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/save/SaveService.h"
#include "ui/audio/SavedSwitch.h"
#include "ui/audio/SoundComponent.h"

namespace engine {
class AudioSource;
class AudioMixerGroup;
class AudioMixerSnapshot;
} // namespace engine

namespace ui {

class SoundService : public std::enable_shared_from_this<SoundService> {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.SoundService";
    static constexpr const char* IsSoundEnabledKey = "Korvel.SoundService.IsSoundEnabled";

    struct Settings {
        // Every sound outputs to it (none: straight to the master).
        std::shared_ptr<engine::AudioMixerGroup> soundMixerGroup;
    };

    void Construct(core::Optional<Settings> settings, core::Optional<foundation::SaveService> saveService);

    bool IsSoundEnabled() const { return enabled_.Get(); }
    // Stores the switch, tells OnSoundStatusChanged, and when off stops every sound.
    void SetSoundEnabled(bool enabled);
    core::Event<bool> OnSoundStatusChanged;

    // A second component of a name already registered is logged and registered all the same; lookups
    // find the earlier one.
    void Add(SoundComponent& sound);
    void Remove(SoundComponent& sound);
    bool Has(const std::string& name) const;
    // The first live component of that name, or null.
    SoundComponent* Get(const std::string& name) const;
    void Play(const std::string& name);
    // Puts a sound component named `name` over a source made elsewhere (its clip, volume, pitch and
    // loop kept) and registers it. Needs the service held by a shared_ptr.
    SoundComponent& Register(const std::string& name, engine::AudioSource& source);

    void StopAll();
    void PauseAll();
    void UnPauseAll();
    void TransitionToSnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot, float duration);
    std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup() const { return settings_->soundMixerGroup; }
    // The live registered components, in registration order.
    std::vector<SoundComponent*> SoundList() const;

private:
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    SavedSwitch enabled_{IsSoundEnabledKey};
    std::vector<engine::ObjectRef<SoundComponent>> soundList_;
};

} // namespace ui
