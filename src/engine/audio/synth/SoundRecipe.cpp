/*
 * Validates a JSON recipe and fills plain structs with its values, resolving note names to Hz on
 * the way. ParseSoundRecipe drives a RecipeReader down the tree, from the recipe to its voices and
 * from each voice to its envelope and notes. A step that fails returns false and its caller passes
 * that up, so the walk stops at the first error. Reader and caller share one error string, whose
 * emptiness means success so far. Once the voices are read, a last pass checks their length in
 * seconds, which depends on the tempo.
 */
#include "engine/audio/synth/SoundRecipe.h"

#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

// Collects the first error only; every later check is skipped once one failed.
class RecipeReader {
public:
    // Keeps a reference, so the string must outlive the reader. It must also start empty: leftover
    // text would make ok() false and keep Fail from recording the real reason.
    explicit RecipeReader(std::string& error) : error_(error) {}

    bool ok() const { return error_.empty(); }

    // The result is false in every case, so a check can report and leave in one return statement.
    bool Fail(const std::string& path, const std::string& reason) {
        if (ok()) error_ = fmt::format("\"{}\" {}", path, reason);
        return false;
    }

    // Top-level members come with an empty path and are named bare, as in "volume"; deeper ones
    // get a dot, as in "voices[0].duty".
    static std::string Join(std::string_view path, std::string_view name) {
        return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
    }

    bool IsObject(const core::Json& json, const std::string& path) {
        if (json.is_object()) return true;
        return Fail(path, fmt::format("is {}, expected an object", core::JsonTypeName(json)));
    }

    // A typo in a member name would otherwise leave a default in place without a word.
    bool OnlyKnown(const core::Json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (auto name : known)
                found = found || it.key() == name;
            if (!found) return Fail(Join(path, it.key()), "is not a member of this record");
        }
        return true;
    }

    // Leaves `out` alone when the member is absent; fails when it is not a number in [low, high].
    bool Number(const core::Json& object, const std::string& path, std::string_view name, double& out,
                double low, double high) {
        auto it = object.find(name);
        if (it == object.end()) return true;
        const auto where = Join(path, name);
        // Integers pass too, so 1 is as good as 1.0.
        if (!it->is_number())
            return Fail(where, fmt::format("is {}, expected a number", core::JsonTypeName(*it)));
        const double v = it->get<double>();
        // The finite test is needed for NaN, which compares false against both bounds and would
        // slip through the range check alone.
        if (!std::isfinite(v) || v < low || v > high)
            return Fail(where, fmt::format("is {}, outside {} to {}", v, low, high));
        out = v;
        return true;
    }

    // Same contract as Number, except that a float is refused even when whole, such as 3.0. `high`
    // must be non-negative and below the largest int64, because it is cast to unsigned and may be
    // incremented.
    bool Integer(const core::Json& object, const std::string& path, std::string_view name, std::int64_t& out,
                 std::int64_t low, std::int64_t high) {
        auto it = object.find(name);
        if (it == object.end()) return true;
        const auto where = Join(path, name);
        if (!it->is_number_integer())
            return Fail(where, fmt::format("is {}, expected an integer", core::JsonTypeName(*it)));
        // An unsigned value is compared before conversion, since one above the int64 range would
        // wrap to a negative number. For a repeat of 300 with a limit of 256, tooHigh is set, v
        // becomes 257 and the message still prints 300 from the JSON itself.
        const bool tooHigh =
            it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(high);
        const auto v = tooHigh ? high + 1 : it->get<std::int64_t>();
        if (tooHigh || v < low || v > high)
            return Fail(where, fmt::format("is {}, outside {} to {}", it->dump(), low, high));
        out = v;
        return true;
    }

    bool Bool(const core::Json& object, const std::string& path, std::string_view name, bool& out) {
        auto it = object.find(name);
        if (it == object.end()) return true;
        if (!it->is_boolean())
            return Fail(Join(path, name),
                        fmt::format("is {}, expected true or false", core::JsonTypeName(*it)));
        out = it->get<bool>();
        return true;
    }

    // An absent member leaves the optional as it was, so callers passing an empty one can tell
    // "not given" from an empty text.
    bool String(const core::Json& object, const std::string& path, std::string_view name,
                std::optional<std::string>& out) {
        auto it = object.find(name);
        if (it == object.end()) return true;
        if (!it->is_string())
            return Fail(Join(path, name), fmt::format("is {}, expected a text", core::JsonTypeName(*it)));
        out = it->get<std::string>();
        return true;
    }

    // Appends rather than assigns, so a chord builds up over several calls. "rest" appends
    // nothing: alone it leaves the list empty, which is how a rest is stored, and within a chord
    // it simply adds no tone.
    bool Frequency(const std::string& where, const std::string& pitch, std::vector<double>& out) {
        if (pitch == "rest") return true;
        const auto f = NoteFrequency(pitch);
        if (!f) return Fail(where, fmt::format("is \"{}\", not a note name like \"A4\" or \"rest\"", pitch));
        out.push_back(*f);
        return true;
    }

    bool Envelope(const core::Json& json, const std::string& path, SynthEnvelope& env) {
        if (!IsObject(json, path) || !OnlyKnown(json, path, {"attack", "decay", "sustain", "release"}))
            return false;
        // Members left out keep the defaults of SynthEnvelope, so a recipe may override a single
        // stage.
        return Number(json, path, "attack", env.attack, 0, 10) &&
               Number(json, path, "decay", env.decay, 0, 10) &&
               Number(json, path, "sustain", env.sustain, 0, 1) &&
               Number(json, path, "release", env.release, 0, 10);
    }

    // Takes the voice's waveform because only noise may go without a pitch.
    bool Note(const core::Json& json, const std::string& path, SynthWaveform waveform, SynthNote& note) {
        if (!IsObject(json, path) ||
            !OnlyKnown(json, path, {"pitch", "pitches", "frequency", "duration", "volume"}))
            return false;
        if (!json.contains("duration")) return Fail(Join(path, "duration"), "is missing");
        // The upper bound is loose because the tempo is not known here: 240 beats last 60 seconds
        // at 240 bpm but only 14.4 at 1000. The limit in seconds is applied at the end of
        // ParseSoundRecipe.
        if (!Number(json, path, "duration", note.duration, 0, kMaxSoundSeconds * 4) ||
            !Number(json, path, "volume", note.volume, 0, 4))
            return false;
        // The range above includes 0, so a zero length has to be refused separately.
        if (note.duration <= 0) return Fail(Join(path, "duration"), "must be above 0");

        const int given = static_cast<int>(json.contains("pitch")) +
                          static_cast<int>(json.contains("pitches")) +
                          static_cast<int>(json.contains("frequency"));
        if (given > 1) return Fail(path, "gives more than one of pitch, pitches and frequency");
        if (given == 0) {
            // White noise needs no pitch; any other wave would be a silent note by accident.
            if (waveform == SynthWaveform::Noise) {
                // The 0 stands for white noise; leaving the list empty would turn the note into a
                // rest. An explicit "frequency" cannot produce it, as its range starts at 1.
                note.frequencies.push_back(0);
                return true;
            }
            return Fail(path, "needs a pitch, pitches or frequency");
        }
        std::optional<std::string> pitch;
        if (!String(json, path, "pitch", pitch)) return false;
        if (pitch) return Frequency(Join(path, "pitch"), *pitch, note.frequencies);
        if (json.contains("frequency")) {
            double f = 0;
            if (!Number(json, path, "frequency", f, 1, 20000)) return false;
            note.frequencies.push_back(f);
            return true;
        }
        // Exactly one of the three members is present and the other two have been handled, so this
        // one must exist. That matters because indexing a const JSON object with a missing key is
        // undefined.
        const auto& list = json["pitches"];
        const auto where = Join(path, "pitches");
        if (!list.is_array() || list.empty())
            return Fail(where, fmt::format("is {}, expected a list of note names", core::JsonTypeName(list)));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto item = fmt::format("{}[{}]", where, i);
            if (!list[i].is_string()) return Fail(item, "is not a note name");
            if (!Frequency(item, list[i].get<std::string>(), note.frequencies)) return false;
        }
        return true;
    }

    // Reads the waveform before the notes, since Note needs it to judge a missing pitch.
    bool Voice(const core::Json& json, const std::string& path, SynthVoice& voice) {
        if (!IsObject(json, path) || !OnlyKnown(json, path,
                                                {"waveform", "volume", "duty", "glide", "cutoff", "start",
                                                 "repeat", "envelope", "notes"}))
            return false;
        std::optional<std::string> waveform;
        if (!String(json, path, "waveform", waveform)) return false;
        if (waveform) {
            const auto w = ParseSynthWaveform(*waveform);
            if (!w)
                return Fail(
                    Join(path, "waveform"),
                    fmt::format("is \"{}\", expected sine, square, triangle, sawtooth or noise", *waveform));
            voice.waveform = *w;
        }
        std::int64_t repeat = voice.repeat;
        // Duty stops short of 0 and 1, where a square wave would never change level. Cutoff may be
        // 0 because that means no filter.
        if (!Number(json, path, "volume", voice.volume, 0, 4) ||
            !Number(json, path, "duty", voice.duty, 0.01, 0.99) ||
            !Number(json, path, "glide", voice.glide, 0.01, 100) ||
            !Number(json, path, "cutoff", voice.cutoff, 0, 20000) ||
            !Number(json, path, "start", voice.start, 0, kMaxSoundSeconds * 4) ||
            !Integer(json, path, "repeat", repeat, 1, kMaxSynthRepeat))
            return false;
        // Integer writes 64 bits, and the range 1 to 256 makes the narrowing lossless. An absent
        // member passes the default through unchanged.
        voice.repeat = static_cast<int>(repeat);
        if (json.contains("envelope") && !Envelope(json["envelope"], Join(path, "envelope"), voice.envelope))
            return false;

        const auto where = Join(path, "notes");
        if (!json.contains("notes")) return Fail(where, "is missing");
        const auto& notes = json["notes"];
        if (!notes.is_array() || notes.empty())
            return Fail(where, fmt::format("is {}, expected a list of notes", core::JsonTypeName(notes)));
        // Sized up front so that each note starts with its defaults and is filled in place.
        voice.notes.resize(notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (!Note(notes[i], fmt::format("{}[{}]", where, i), voice.waveform, voice.notes[i]))
                return false;
        return true;
    }

private:
    std::string& error_;
};

} // namespace

// The match is exact and case-sensitive: "Sine" gives none.
std::optional<SynthWaveform> ParseSynthWaveform(const std::string& name) {
    if (name == "sine") return SynthWaveform::Sine;
    if (name == "square") return SynthWaveform::Square;
    if (name == "triangle") return SynthWaveform::Triangle;
    if (name == "sawtooth") return SynthWaveform::Sawtooth;
    if (name == "noise") return SynthWaveform::Noise;
    return std::nullopt;
}

std::optional<double> NoteFrequency(const std::string& name) {
    // Semitones above C of the letters A to G.
    static constexpr std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};
    // Guarantees that name[1] can be read below.
    if (name.size() < 2) return std::nullopt;
    // The cast to unsigned char keeps toupper defined for bytes above 127. Lower-case letters are
    // accepted, so "bb3" reads as B flat: the first b is the letter, the second the accidental.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[static_cast<std::size_t>(letter - 'A')];
    std::size_t i = 1;
    // One accidental at most. The result may leave 0 to 11 and the sum below carries it into the
    // next octave: "Cb4" gives 60 - 1 = 59, the same as "B3".
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    std::string_view octaveText(name);
    octaveText.remove_prefix(i);
    bool negative = false;
    if (!octaveText.empty() && octaveText.front() == '-') {
        negative = true;
        octaveText.remove_prefix(1);
    }
    // Exactly one digit must remain after the optional minus, which refuses both "A#" and "A10".
    if (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText.front())))
        return std::nullopt;
    const int octave = (octaveText.front() - '0') * (negative ? -1 : 1);
    // Numbers semitones so that "C-1" is 0 and "A4" is 12 * 5 + 9 = 69, the reference at 440 Hz.
    // "C5" is 72, three semitones up, or about 523.25 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<SoundRecipe> ParseSoundRecipe(const core::Json& json, bool loopByDefault, std::string& error) {
    // Must come before any check, as the reader takes a non-empty string for an earlier failure.
    error.clear();
    RecipeReader reader(error);
    SoundRecipe recipe;
    // Set before the members are read, so an explicit "loop" overrides it and an absent one leaves
    // it.
    recipe.loop = loopByDefault;
    if (!reader.IsObject(json, "recipe") ||
        !reader.OnlyKnown(json, "", {"description", "volume", "bpm", "loop", "seed", "voices"}))
        return std::nullopt;
    // Read only to check its type; the text is then dropped.
    std::optional<std::string> description;
    // Held in 64 bits so the full unsigned 32-bit range, up to 4294967295, can be checked before
    // narrowing.
    std::int64_t seed = recipe.seed;
    if (!reader.String(json, "", "description", description) ||
        !reader.Number(json, "", "volume", recipe.volume, 0, 4) ||
        !reader.Number(json, "", "bpm", recipe.bpm, 0, 1000) || !reader.Bool(json, "", "loop", recipe.loop) ||
        !reader.Integer(json, "", "seed", seed, 0, 0xFFFFFFFFLL))
        return std::nullopt;
    recipe.seed = static_cast<std::uint32_t>(seed);

    if (!json.contains("voices")) {
        reader.Fail("voices", "is missing");
        return std::nullopt;
    }
    const auto& voices = json["voices"];
    if (!voices.is_array() || voices.empty() || voices.size() > static_cast<std::size_t>(kMaxSynthVoices)) {
        reader.Fail("voices", fmt::format("must be a list of 1 to {} voices", kMaxSynthVoices));
        return std::nullopt;
    }
    recipe.voices.resize(voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (!reader.Voice(voices[i], fmt::format("voices[{}]", i), recipe.voices[i])) return std::nullopt;

    // The length check lives with the synthesizer's own arithmetic; repeated here in seconds.
    const double unit = recipe.bpm > 0 ? 60.0 / recipe.bpm : 1.0;
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        const auto& v = recipe.voices[i];
        double notes = 0;
        for (const auto& n : v.notes)
            notes += n.duration;
        // Release is added outside the scaling because it is in seconds already, and a loop leaves
        // it out because its tail wraps to the start. With start 2, notes summing to 8, repeat 4
        // and 120 bpm, this is (2 + 32) * 0.5 = 17 s, plus the release when not looping. Voices
        // sound together, so each is measured alone, and exactly 60 s still passes.
        const double end = (v.start + notes * v.repeat) * unit + (recipe.loop ? 0.0 : v.envelope.release);
        if (end > kMaxSoundSeconds) {
            reader.Fail(fmt::format("voices[{}]", i),
                        fmt::format("lasts {:.1f} s, longer than {} s", end, kMaxSoundSeconds));
            return std::nullopt;
        }
    }
    return recipe;
}

} // namespace engine
