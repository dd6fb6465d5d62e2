#pragma once
// A sound described as a few synthesizer voices instead of a recorded file, so the game ships no
// binary audio. Read from JSON strictly: a recipe with an unknown member, a value of the wrong type or
// out of range is refused as a whole with a one-line reason, since a half-read recipe would play as a
// wrong sound rather than fail visibly.
//
//     {"volume": 0.8, "bpm": 0, "loop": false, "seed": 1, "voices": [
//        {"waveform": "square", "volume": 0.5, "duty": 0.25, "glide": 1, "cutoff": 0, "start": 0,
//         "repeat": 1, "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.1},
//         "notes": [{"pitch": "C5", "duration": 0.1}, {"pitches": ["C4", "E4"], "duration": 0.2},
//                   {"frequency": 880, "duration": 0.05, "volume": 0.5}, {"pitch": "rest", "duration":
//                   0.1}]}]}
//
// A voice plays its notes one after another (all of them `repeat` times) from `start`; voices sound
// together. With `bpm` above 0, note durations and voice starts count beats, otherwise seconds; the
// envelope always counts seconds. `glide` is the ratio of a note's last frequency to its first (a
// sweep); `cutoff` a low-pass in Hz (0: none). Noise holds each random value for one period of the
// note's frequency, and without a frequency is white. A recipe may carry a "description" text for
// the people who edit it; the synthesizer ignores it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace engine {

enum class SynthWaveform { Sine, Square, Triangle, Sawtooth, Noise };

// "sine", "square", "triangle", "sawtooth", "noise".
std::optional<SynthWaveform> ParseSynthWaveform(const std::string& name);

// Hz of a note name: "A4" is 440, "C#5"/"Db5" sharps and flats, octaves -1 to 9; none when not a name.
std::optional<double> NoteFrequency(const std::string& name);

struct SynthEnvelope {
    double attack = 0.005; // seconds to full level
    double decay = 0.05;   // seconds from full level to the sustain level
    double sustain = 0.7;  // level held while the note lasts, 0..1
    double release = 0.05; // seconds to silence after the note ends
};

struct SynthNote {
    std::vector<double> frequencies; // Hz; several make a chord; empty is a rest; 0 on noise is white
    double duration = 0.1;           // beats or seconds, see SoundRecipe::bpm
    double volume = 1;
};

struct SynthVoice {
    SynthWaveform waveform = SynthWaveform::Sine;
    double volume = 1;
    double duty = 0.5; // square waves: the share of each period spent high
    double glide = 1;
    double cutoff = 0;
    double start = 0;
    int repeat = 1;
    SynthEnvelope envelope;
    std::vector<SynthNote> notes;
};

struct SoundRecipe {
    double volume = 1;
    double bpm = 0;
    // A looping clip is exactly as long as its notes; tails that run past the end sound at its start,
    // so the loop has no seam.
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<SynthVoice> voices;
};

// Limits a recipe must keep.
inline constexpr double kMaxSoundSeconds = 60.0;
inline constexpr int kMaxSynthVoices = 16;
inline constexpr int kMaxSynthRepeat = 256;

// Reads one recipe; `loopByDefault` is the `loop` value when the member is absent (music loops). On
// failure returns none and sets `error` to the reason, naming the member ("voices[1].notes[0].pitch").
std::optional<SoundRecipe> ParseSoundRecipe(const core::Json& json, bool loopByDefault, std::string& error);

} // namespace engine
