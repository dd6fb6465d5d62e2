/*
 * Turns a JSON document into parsed recipes keyed by name and renders audio clips from them on
 * request. Load, FromText and FromJson form a chain in which each step hands its result to the
 * next, or logs an error and returns an empty bank, so the caller gets a usable object either way.
 * Get, Prepare and Silent look names up through Find and keep their results in the shared Entry:
 * Prepare leaves a future there, which a later Get collects.
 */
#include "engine/audio/synth/SoundBank.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/files/Files.h"

namespace engine {
namespace {
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;
} // namespace

std::filesystem::path SoundBank::FileIn(const std::filesystem::path& contentDir) {
    return contentDir / "audio" / "sounds.json";
}

SoundBank SoundBank::Load(const std::filesystem::path& contentDir) {
    const auto path = FileIn(contentDir);
    const auto text = Files::ReadText(path);
    if (!text) {
        core::Log::ErrorF("SoundBank: cannot read {}; the game plays without sounds", path.string());
        return SoundBank{};
    }
    return FromText(*text, path.string());
}

SoundBank SoundBank::FromText(std::string_view text, std::string_view source) {
    const auto parsed = core::ParseJson(text);
    if (!parsed) {
        core::Log::ErrorF("SoundBank: {} is not JSON (error at byte {}); the game plays without sounds",
                          source, parsed.errorByte);
        return SoundBank{};
    }
    return FromJson(*parsed.value, source);
}

SoundBank SoundBank::FromJson(const core::Json& document, std::string_view source) {
    SoundBank bank;
    if (!document.is_object()) {
        core::Log::ErrorF("SoundBank: {} holds {}, expected an object; the game plays without sounds", source,
                          core::JsonTypeName(document));
        return bank;
    }
    if (auto it = document.find("sampleRate"); it != document.end()) {
        // A float such as 44100.0 fails the integer test, and 4000 falls below the minimum; in
        // both cases the bank keeps its default rate and loading goes on.
        const bool fits = it->is_number_integer() && it->get<std::int64_t>() >= kMinSampleRate &&
                          it->get<std::int64_t>() <= kMaxSampleRate;
        if (fits)
            bank.sampleRate_ = it->get<int>();
        else
            core::Log::WarningF("SoundBank: {}: \"sampleRate\" must be an integer from {} to {}; using {}",
                                source, kMinSampleRate, kMaxSampleRate, bank.sampleRate_);
    }
    // Sounds are read first, so a name used in both sections stays a sound and the music recipe is
    // skipped. The flag serves both as the default for looping and as the answer IsMusic gives.
    bank.ReadSection(document, "sounds", false, source);
    bank.ReadSection(document, "music", true, source);
    return bank;
}

void SoundBank::ReadSection(const core::Json& document, std::string_view section, bool music,
                            std::string_view source) {
    auto it = document.find(section);
    if (it == document.end()) return;
    if (!it->is_object()) {
        core::Log::ErrorF("SoundBank: {}: \"{}\" holds {}, expected an object of recipes; none of it is read",
                          source, section, core::JsonTypeName(*it));
        return;
    }
    for (auto r = it->begin(); r != it->end(); ++r) {
        const std::string& name = r.key();
        if (entries_.contains(name)) {
            core::Log::ErrorF("SoundBank: {}: \"{}\" is named twice; the later recipe is skipped", source,
                              name);
            continue;
        }
        std::string error;
        auto recipe = ParseSoundRecipe(*r, music, error);
        if (!recipe) {
            core::Log::ErrorF("SoundBank: {}: recipe \"{}\" is skipped: {}", source, name, error);
            continue;
        }
        // The name is listed only once its recipe has parsed and is stored, so each name in the
        // two lists can be found in the map.
        entries_.emplace(name, Entry{std::move(*recipe), music, nullptr});
        (music ? musicNames_ : soundNames_).push_back(name);
    }
}

bool SoundBank::Has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

bool SoundBank::IsMusic(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.music;
}

// Null for an unknown name, without Find's warning. Map nodes do not move, so adding other entries
// leaves the pointer valid.
const SoundRecipe* SoundBank::Recipe(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() ? &it->second.recipe : nullptr;
}

SoundBank::Entry* SoundBank::Find(std::string_view name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    if (std::find(warnedMissing_.begin(), warnedMissing_.end(), name) == warnedMissing_.end()) {
        warnedMissing_.emplace_back(name);
        core::Log::WarningF("SoundBank: no sound or music named \"{}\"", name);
    }
    return nullptr;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) {
    Entry* entry = Find(name);
    if (!entry) return nullptr;
    // Waits here if the worker is still busy. Clearing the future afterwards leaves the clip as
    // the one cached result; a null from the worker would fall through to the build below.
    if (!entry->clip && entry->rendering.valid()) {
        entry->clip = entry->rendering.get();
        entry->rendering = {};
    }
    if (!entry->clip) entry->clip = SoundSynth::Build(entry->recipe, std::string(name), sampleRate_);
    return entry->clip;
}

void SoundBank::Prepare(std::string_view name) {
    Entry* entry = Find(name);
    // A second call while a render is pending starts no second thread.
    if (!entry || entry->clip || entry->rendering.valid()) return;
    // The lambda owns copies of recipe, name and rate, so the worker follows no pointer into the
    // entry. The explicit async policy matters: a deferred task would run inside Get, on the
    // caller's thread. Dropping the last future of an unfinished render blocks until it ends, so
    // destroying the bank can wait.
    entry->rendering = std::async(std::launch::async, [recipe = entry->recipe, name = std::string(name),
                                                       rate = sampleRate_] {
                           return SoundSynth::Build(recipe, name, rate);
                       }).share();
}

std::shared_ptr<AudioClip> SoundBank::Silent(std::string_view name) {
    Entry* entry = Find(name);
    if (!entry) return nullptr;
    // Cached apart from the audible clip, so neither is ever returned in place of the other.
    if (!entry->silent)
        entry->silent =
            AudioClip::Silent(std::string(name), SoundSynth::Frames(entry->recipe, sampleRate_), 1, sampleRate_);
    return entry->silent;
}

} // namespace engine
