#pragma once
// Renders a SoundRecipe to mono 16-bit PCM and wraps it as an AudioClip. Rendering is pure: the same
// recipe and rate give the same samples on every run (noise comes from a generator seeded by the
// recipe's `seed`), so clips can be built at start-up instead of shipped as files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // The mix is scaled down to this peak when it would go louder, so layered voices never clip.
    static constexpr double kPeakLimit = 0.92;
    // Shortest attack and release: a note that starts or stops in one sample clicks.
    static constexpr double kMinEdgeSeconds = 0.002;

    // Seconds the rendered sound lasts: to the end of the last release, or for a loop to the end of
    // its last note.
    static double Length(const SoundRecipe& recipe);
    // Frames at `sampleRate` (at least 1).
    static int Frames(const SoundRecipe& recipe, int sampleRate);

    // Mono samples; `sampleRate` must be above 0.
    static std::vector<std::int16_t> Render(const SoundRecipe& recipe, int sampleRate = kDefaultSampleRate);

    // The rendered samples as a clip named `name`; null (logged by the clip) for a bad rate.
    static std::shared_ptr<AudioClip> Build(const SoundRecipe& recipe, std::string name,
                                            int sampleRate = kDefaultSampleRate);
};

} // namespace engine
