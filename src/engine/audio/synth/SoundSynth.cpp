/*
 * Turns a recipe of voices into mono 16-bit samples. Render sizes one double-precision mix buffer
 * with Frames, walks the voices' notes on a running clock, and RenderNote adds a note's
 * frequencies into the buffer one at a time. The peak is known only once the voices are summed, so
 * scaling and rounding to 16 bits come last, and Build converts that result to floats for a clip.
 * A voice's noise generator carries on from note to note, so the order in which notes are rendered
 * is part of the result.
 */
#include "engine/audio/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// xorshift32: tiny, and its sequence is fixed by the seed alone on every platform, which the
// standard library's distributions do not promise.
class NoiseSource {
public:
    // Xorshift never leaves zero, so a zero seed is swapped for a nonzero constant.
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// The seed depends on the voice's index, so appending a voice leaves the noise of earlier ones
// unchanged.
std::uint32_t VoiceSeed(std::uint32_t seed, std::size_t voice) {
    // Spreads nearby seeds and voice numbers apart (the finaliser of a well-known 32-bit hash).
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(voice) * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Seconds per recipe time unit: at 120 bpm a unit is a beat of 0.5 s, and without a positive bpm
// it is one second.
double Unit(const SoundRecipe& recipe) {
    return recipe.bpm > 0 ? 60.0 / recipe.bpm : 1.0;
}

double Release(const SynthVoice& voice) {
    return std::max(voice.envelope.release, SoundSynth::kMinEdgeSeconds);
}

// End of the voice's last note, seconds.
double NotesEnd(const SoundRecipe& recipe, const SynthVoice& voice) {
    // The start offset counts once and the notes repeat: start 1, notes totalling 4 and repeat 2
    // at 120 bpm end at (1 + 8) * 0.5 = 4.5 s.
    double notes = 0;
    for (const auto& n : voice.notes)
        notes += n.duration;
    return (voice.start + notes * voice.repeat) * Unit(recipe);
}

double Wave(SynthWaveform waveform, double phase, double duty) {
    const double frac = phase - std::floor(phase);
    switch (waveform) {
    case SynthWaveform::Sine:
        return std::sin(2.0 * std::numbers::pi * frac);
    case SynthWaveform::Square:
        return frac < duty ? 1.0 : -1.0;
    case SynthWaveform::Triangle:
        // Starts at 1, crosses 0 at a quarter cycle and reaches -1 at the half.
        return 4.0 * std::abs(frac - 0.5) - 1.0;
    case SynthWaveform::Sawtooth:
        return 2.0 * frac - 1.0;
    case SynthWaveform::Noise:
        break;
    }
    return 0.0;
}

struct NoteSpan {
    long long start = 0;   // first frame
    long long gate = 0;    // frames the note is held
    long long release = 0; // frames of fade after it
};

// ADSR level `i` frames into a note.
double EnvelopeLevel(const SynthEnvelope& env, const NoteSpan& span, long long i, double rate) {
    // The minimum edge also keeps the division by `attack` in `held` away from zero.
    const double attack = std::max(env.attack, SoundSynth::kMinEdgeSeconds) * rate;
    const double decay = env.decay * rate;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        if (decay > 0 && at < attack + decay) return 1.0 - (1.0 - env.sustain) * (at - attack) / decay;
        return env.sustain;
    };
    if (i < span.gate) return held(static_cast<double>(i));
    // The fade starts from the level reached at the gate, so a note released halfway through its
    // attack fades from 0.5 instead of jumping.
    const double fromGate = held(static_cast<double>(span.gate));
    const double t = static_cast<double>(i - span.gate) / static_cast<double>(span.release);
    return fromGate * std::max(0.0, 1.0 - t);
}

void RenderNote(const SynthVoice& voice, double frequency, double gain, const NoteSpan& span, double rate,
                bool loop, NoiseSource& noise, std::vector<double>& mix) {
    const auto total = static_cast<long long>(mix.size());
    // Per-frame step of an exponential sweep that reaches `glide` times the frequency when the note ends.
    const double glideStep =
        voice.glide != 1.0 && span.gate > 0 ? std::pow(voice.glide, 1.0 / span.gate) : 1.0;
    // One-pole low-pass coefficient; without a cutoff it is 1, which makes `low` follow `value`
    // unfiltered.
    const double filter =
        voice.cutoff > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * voice.cutoff / rate) : 1.0;
    // Noise without a frequency takes a new value per frame; with one it holds a value for a
    // cycle, about 100 frames for 441 Hz at 44100.
    const bool white = voice.waveform == SynthWaveform::Noise && frequency <= 0;
    double f = frequency;
    double phase = 0;
    double held = noise.Next();
    double low = 0;
    const long long frames = span.gate + span.release;
    for (long long i = 0; i < frames; ++i) {
        long long at = span.start + i;
        // In a loop the release tail wraps round and is added to the beginning, so the seam does
        // not cut it off; the modulo also copes with a tail longer than the whole loop.
        if (at >= total) {
            if (!loop) break;
            at %= total;
        }
        double value;
        if (voice.waveform == SynthWaveform::Noise) {
            if (white) {
                held = noise.Next();
            } else {
                phase += f / rate;
                if (phase >= 1.0) {
                    phase -= std::floor(phase);
                    held = noise.Next();
                }
            }
            value = held;
        } else {
            value = Wave(voice.waveform, phase, voice.duty);
            phase += f / rate;
            if (phase >= 1.0) phase -= std::floor(phase);
        }
        // The sweep stops at the gate, so the release keeps the final pitch.
        if (i < span.gate) f *= glideStep;
        low += filter * (value - low);
        mix[static_cast<std::size_t>(at)] += low * gain * EnvelopeLevel(voice.envelope, span, i, rate);
    }
}

} // namespace

double SoundSynth::Length(const SoundRecipe& recipe) {
    double length = 0;
    for (const auto& voice : recipe.voices)
        length = std::max(length, NotesEnd(recipe, voice) + (recipe.loop ? 0.0 : Release(voice)));
    return length;
}

int SoundSynth::Frames(const SoundRecipe& recipe, int sampleRate) {
    const double frames = std::round(Length(recipe) * sampleRate);
    // The cap is applied while the value is still a double, before the cast to int. The minimum of
    // 1 keeps RenderNote's modulo by the buffer size valid.
    return std::max(1, static_cast<int>(std::min(frames, kMaxSoundSeconds * 2 * sampleRate)));
}

std::vector<std::int16_t> SoundSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate <= 0) return {};
    const double rate = sampleRate;
    std::vector<double> mix(static_cast<std::size_t>(Frames(recipe, sampleRate)), 0.0);
    const double unit = Unit(recipe);

    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        const auto& voice = recipe.voices[v];
        // Made once per voice, outside the repeat loop, so repeats go on through the noise
        // sequence instead of restarting it.
        NoiseSource noise(VoiceSeed(recipe.seed, v));
        const auto release = static_cast<long long>(std::llround(Release(voice) * rate));
        double t = voice.start * unit;
        for (int r = 0; r < voice.repeat; ++r) {
            for (const auto& note : voice.notes) {
                const double seconds = note.duration * unit;
                NoteSpan span;
                span.start = std::llround(t * rate);
                // From the rounded end, so that notes meet without gaps or overlaps of a frame.
                span.gate = std::max(1LL, std::llround((t + seconds) * rate) - span.start);
                span.release = std::max(1LL, release);
                // The clock advances in unrounded seconds, so frame rounding does not build up
                // over many notes. It moves before the check below, which lets a note without
                // frequencies act as a rest.
                t += seconds;
                if (note.frequencies.empty()) continue;
                // A chord keeps about the loudness of one of its notes.
                const double gain = recipe.volume * voice.volume * note.volume /
                                    std::sqrt(static_cast<double>(note.frequencies.size()));
                for (double f : note.frequencies)
                    RenderNote(voice, f, gain, span, rate, recipe.loop, noise, mix);
            }
        }
    }

    double peak = 0;
    for (double s : mix)
        peak = std::max(peak, std::abs(s));
    // Only turns down: a peak of 1.84 gives a scale of 0.5, while a quiet mix keeps its level.
    const double scale = peak > kPeakLimit ? kPeakLimit / peak : 1.0;

    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double s = std::clamp(mix[i] * scale, -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0));
    }
    return pcm;
}

std::shared_ptr<AudioClip> SoundSynth::Build(const SoundRecipe& recipe, std::string name, int sampleRate) {
    const auto pcm = Render(recipe, sampleRate);
    std::vector<float> samples(pcm.size());
    // The same scale as a 16-bit WAV file read back, so a synthesized clip equals its exported file.
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return AudioClip::Create(std::move(name), std::move(samples), 1, sampleRate);
}

} // namespace engine
