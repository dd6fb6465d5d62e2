#pragma once
// The game's sounds and music tracks as recipes, read from audio/sounds.json in the content folder:
//
//     {"sampleRate": 44100, "sounds": {"ButtonTap": {recipe}, ...}, "music": {"Menu": {recipe}, ...}}
//
// Music recipes loop unless they say otherwise. A recipe that cannot be read is logged with its name
// and the reason and left out; the rest of the bank still loads. Clips are rendered on first request
// and kept, so start-up pays only for parsing; Prepare renders one on a worker instead. Main thread
// only (the workers touch nothing of the bank).
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace engine {

class SoundBank {
public:
    // audio/sounds.json under the content folder.
    static std::filesystem::path FileIn(const std::filesystem::path& contentDir);

    // A missing or unreadable file gives an empty bank and an error line.
    static SoundBank Load(const std::filesystem::path& contentDir);
    static SoundBank FromText(std::string_view text, std::string_view source);
    // `source` names the document in log lines.
    static SoundBank FromJson(const core::Json& document, std::string_view source);

    int sampleRate() const { return sampleRate_; }
    bool Has(std::string_view name) const;
    bool IsMusic(std::string_view name) const;
    // Names in the order the file gives them.
    const std::vector<std::string>& SoundNames() const { return soundNames_; }
    const std::vector<std::string>& MusicNames() const { return musicNames_; }
    const SoundRecipe* Recipe(std::string_view name) const;

    // The clip of a sound or track, rendered on the first call. Null for a name the bank does not hold
    // (a warning, once per name).
    std::shared_ptr<AudioClip> Get(std::string_view name);
    // Starts synthesising the clip on a worker thread, so that the main thread does not pay for it at
    // its first play: Get takes the finished clip (and waits only for a render still running). Nothing
    // for an unknown name or a clip already made.
    void Prepare(std::string_view name);
    // A clip as long as Get's would be, holding no samples (AudioClip::Silent), for an output where
    // nothing is heard: nothing is synthesised. Null (and the same warning) for an unknown name.
    std::shared_ptr<AudioClip> Silent(std::string_view name);

private:
    struct Entry {
        SoundRecipe recipe;
        bool music = false;
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<AudioClip> silent;
        std::shared_future<std::shared_ptr<AudioClip>> rendering; // a worker's render, until taken
    };
    Entry* Find(std::string_view name);
    void ReadSection(const core::Json& document, std::string_view section, bool music,
                     std::string_view source);

    int sampleRate_ = 44100;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> soundNames_;
    std::vector<std::string> musicNames_;
    std::vector<std::string> warnedMissing_;
};

} // namespace engine
