#pragma once
// What the sound and the music services share: audio sources registered under a name, and an on/off
// switch kept in the save file.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
} // namespace engine
namespace foundation {
class SaveService;
}

namespace ui {

class AudioChannel {
public:
    // `owner` and `kind` ("MusicService", "music") only name the channel in log lines.
    AudioChannel(std::string enabledKey, std::string owner, std::string kind);

    // With the save file the switch starts as stored there (on when absent or unreadable) and every
    // change is stored.
    void UseSaveFile(std::shared_ptr<foundation::SaveService> saveService);
    bool enabled() const { return enabled_; }
    // False (and nothing stored) when the switch is already so.
    bool SetEnabled(bool enabled);

    // Routes the source to `group` when there is one. A later registration under the same name wins;
    // destroyed sources are dropped.
    void Register(const std::string& name, engine::AudioSource& source,
                  const std::shared_ptr<engine::AudioMixerGroup>& group);
    void Unregister(const std::string& name);
    // Null when no live source has that name.
    engine::AudioSource* Find(const std::string& name) const;
    // Stops every live source but `except`.
    void StopAll(const engine::AudioSource* except = nullptr);

private:
    struct Entry {
        std::string name;
        engine::ObjectRef<engine::AudioSource> source;
    };
    std::string enabledKey_;
    std::string owner_;
    std::string kind_;
    std::shared_ptr<foundation::SaveService> saveService_;
    std::vector<Entry> sources_;
    bool enabled_ = true;
};

} // namespace ui
