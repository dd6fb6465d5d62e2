// The synthesizer: lengths follow the notes and envelopes, the signal is audible without clipping,
// renders repeat exactly, loops carry their tails round, and bad recipes are refused with a reason.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/SoundSynth.h"

namespace {
using engine::SoundRecipe;
using engine::SoundSynth;

// At this rate every expected duration converts to a short buffer: 0.15 s is 1200 samples, and one
// second is 8000.
constexpr int kRate = 8000;

// Turns recipe text into a SoundRecipe. A failure is recorded but not fatal: bad JSON goes on as
// an empty object and a refused recipe as a default one, so callers always get a value.
// `loopByDefault` counts only when the text has no "loop" member of its own.
SoundRecipe Parse(const std::string& text, bool loopByDefault = false) {
    auto json = core::ParseJson(text);
    EXPECT_TRUE(json) << text;
    std::string error;
    auto recipe = engine::ParseSoundRecipe(json.value.value_or(core::Json::object()), loopByDefault, error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(SoundRecipe{});
}

// Largest distance from zero, 0 for an empty buffer. The result is an int because a sample of
// -32768 gives 32768, which an int16 cannot hold.
int Peak(const std::vector<std::int16_t>& pcm) {
    int peak = 0;
    for (auto s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root mean square over the half-open range [from, to); `to` must not exceed the buffer's size.
// Samples 3 and 4 give sqrt(25 / 2), about 3.54. An empty range gives 0 instead of dividing by
// zero.
double Rms(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(pcm[i]) * pcm[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

struct LengthCase {
    const char* what;
    const char* recipe;
    double seconds;
};

TEST(SoundSynthTest, LengthFollowsNotesStartsAndReleaseAndTheSignalIsAudibleWithoutClipping) {
    // The expected seconds, worked out in order: 0.1 + 0.05 = 0.15. Three times (0.1 + 0.1), plus
    // a release of 0.1, is 0.7, so the release counts even after a closing rest. The first voice
    // ends at 0.55 and the second at 0.4 + 0.2 + 0.2 = 0.8. At 120 bpm a beat lasts 0.5 s, so 2 +
    // 2 beats are 2.0 s, and the loop adds no release. A release of 0 is lengthened to
    // kMinEdgeSeconds.
    const LengthCase cases[] = {
        {"one note and its release",
         R"({"voices":[{"envelope":{"release":0.05},"notes":[{"pitch":"A4","duration":0.1}]}]})", 0.15},
        {"notes in sequence, repeated",
         R"({"voices":[{"repeat":3,"envelope":{"release":0.1},
             "notes":[{"pitch":"C5","duration":0.1},{"pitch":"rest","duration":0.1}]}]})",
         0.7},
        {"the latest voice decides, its start counted",
         R"({"voices":[
             {"waveform":"square","envelope":{"release":0.05},"notes":[{"frequency":300,"duration":0.5}]},
             {"waveform":"noise","start":0.4,"envelope":{"release":0.2},"notes":[{"duration":0.2}]}]})",
         0.8},
        {"beats at a tempo, a loop ends with its last note",
         R"({"bpm":120,"loop":true,"voices":[{"waveform":"triangle","envelope":{"release":0.5},
             "notes":[{"pitches":["C4","E4","G4"],"duration":2},{"pitch":"G3","duration":2}]}]})",
         2.0},
        {"a release of zero still fades for a moment",
         R"({"voices":[{"waveform":"sawtooth","envelope":{"release":0},
             "notes":[{"pitch":"E3","duration":0.25}]}]})",
         0.25 + SoundSynth::kMinEdgeSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto recipe = Parse(c.recipe);
        EXPECT_NEAR(SoundSynth::Length(recipe), c.seconds, 1e-9);
        const auto pcm = SoundSynth::Render(recipe, kRate);
        // The sample count is rounded to the nearest, not cut off, so a product such as 1199.9999
        // still means 1200 samples.
        EXPECT_EQ(static_cast<long>(pcm.size()), std::lround(c.seconds * kRate));
        // 3000 is about 9% of full scale, enough to tell a signal from near silence. The upper
        // bound is strict, so a single sample at either end of the int16 range fails the case.
        EXPECT_GT(Peak(pcm), 3000);
        EXPECT_LT(Peak(pcm), 32767);
    }
}

TEST(SoundSynthTest, LoudLayersAreScaledBelowThePeakLimitInsteadOfClipping) {
    // Two equal square waves at the same pitch add up in step, and every volume is raised to 4, so
    // the plain sum would lie far above full scale.
    const auto recipe = Parse(R"({"volume":4,"voices":[
        {"waveform":"square","volume":4,"notes":[{"pitch":"A3","duration":0.2}]},
        {"waveform":"square","volume":4,"notes":[{"pitch":"A3","duration":0.2}]},
        {"waveform":"sawtooth","volume":4,"notes":[{"pitches":["A3","E4"],"duration":0.2}]}]})");
    const auto pcm = SoundSynth::Render(recipe, kRate);
    EXPECT_LE(Peak(pcm), static_cast<int>(std::lround(SoundSynth::kPeakLimit * 32767)));
    // The lower bound matters as much as the upper one: the mix has to land within 10% of the
    // limit, so turning it down far more than needed fails too.
    EXPECT_GT(Peak(pcm), static_cast<int>(0.9 * SoundSynth::kPeakLimit * 32767));
}

TEST(SoundSynthTest, TheSameRecipeRendersTheSameSamplesAndTheSeedChangesTheNoise) {
    // SEED is a placeholder, and the text is not valid JSON until withSeed puts a number there.
    // The noise voice is what the seed should change; the gliding sine covers the repeatability of
    // a tonal voice.
    const std::string noisy = R"({"seed":SEED,"voices":[{"waveform":"noise","cutoff":3000,
        "notes":[{"duration":0.1},{"frequency":900,"duration":0.1}]},
        {"waveform":"sine","glide":2,"notes":[{"pitch":"C5","duration":0.2}]}]})";
    auto withSeed = [&](const char* seed) {
        // Works on a copy, so the placeholder is still there for the next call. The 4 is the
        // length of "SEED".
        auto text = noisy;
        text.replace(text.find("SEED"), 4, seed);
        return Parse(text);
    };
    const auto first = SoundSynth::Render(withSeed("5"));
    // The recipe is parsed and rendered anew, so this also fails if one render leaves random state
    // behind for the next.
    EXPECT_EQ(SoundSynth::Render(withSeed("5")), first);
    EXPECT_NE(SoundSynth::Render(withSeed("6")), first);
}

TEST(SoundSynthTest, ALoopCarriesItsLastNoteTailRoundToItsStart) {
    // A sustain of 1 holds the note at full level up to its end, so the 0.2 s release starts loud
    // enough to measure. The leading rest keeps the start of the sound free of anything but that
    // release.
    const char* text = R"({"voices":[{"envelope":{"attack":0.001,"decay":0,"sustain":1,"release":0.2},
        "notes":[{"pitch":"rest","duration":0.5},{"pitch":"A4","duration":0.5}]}]})";
    // Both recipes come from one text without a "loop" member, so looping is the only difference
    // between them.
    auto oneShot = Parse(text);
    auto loop = Parse(text, /*loopByDefault=*/true);
    ASSERT_TRUE(loop.loop);

    const auto once = SoundSynth::Render(oneShot, kRate);
    const auto looped = SoundSynth::Render(loop, kRate);
    ASSERT_EQ(looped.size(), static_cast<std::size_t>(kRate)); // exactly the notes: one second
    // The first 0.1 s, 800 samples, lies inside both the 0.5 s rest and the 0.2 s release that
    // wraps round, so any sound measured there comes from the wrapped tail.
    const auto tail = static_cast<std::size_t>(0.1 * kRate);
    EXPECT_LT(Rms(once, 0, tail), 1.0);    // the rest is silent when nothing wraps
    EXPECT_GT(Rms(looped, 0, tail), 1000); // the release sounds at the start of the loop
}

TEST(SoundSynthTest, ASoundFadesToSilenceAtItsEnd) {
    // A square wave jumps straight to its full level, so a missing fade at either edge would show
    // at once in the first or last sample.
    const auto recipe = Parse(R"({"voices":[{"waveform":"square","envelope":{"sustain":1,"release":0.05},
        "notes":[{"pitch":"A4","duration":0.2}]}]})");
    const auto pcm = SoundSynth::Render(recipe, kRate);
    // front() and back() are undefined on an empty vector, so the test has to stop here if nothing
    // was rendered.
    ASSERT_FALSE(pcm.empty());
    // 500 is about 1.5% of full scale: the last sample need not be exactly zero, only too small to
    // click.
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 500);
    EXPECT_LT(std::abs(static_cast<int>(pcm.front())), 500);
}

TEST(SoundSynthTest, BuildMakesAMonoClipOfTheRenderedSamples) {
    const auto recipe = Parse(R"({"voices":[{"notes":[{"pitch":"C5","duration":0.1}]}]})");
    const auto pcm = SoundSynth::Render(recipe, kRate);
    const auto clip = SoundSynth::Build(recipe, "Beep", kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    // Fatal, because the loop below uses one index for both buffers. With a single channel, sample
    // i of the clip is sample i of the render.
    ASSERT_EQ(clip->samples(), static_cast<int>(pcm.size()));
    // The clip holds floats scaled by 32768, so -32768 maps to exactly -1 and the largest positive
    // sample stays just below 1.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        ASSERT_FLOAT_EQ(clip->data()[i], pcm[i] / 32768.0f) << i;
}

TEST(SoundSynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone is a factor of 2^(1/12) counted from A4 = 440: A#4 is 440 * 2^(1/12) =
    // 466.1638, and C4, nine semitones down, is 261.6256. Octaves change at C, so C-1 is C4 / 32 =
    // 8.1758. A#4 and Bb4 are the same key, and lower-case letters are accepted.
    const struct {
        const char* name;
        double hz;
    } known[] = {{"A4", 440.0},     {"A5", 880.0},    {"C4", 261.6256}, {"A#4", 466.1638},
                 {"Bb4", 466.1638}, {"c4", 261.6256}, {"C-1", 8.1758},  {"B9", 15804.27}};
    for (const auto& k : known) {
        const auto f = engine::NoteFrequency(k.name);
        ASSERT_TRUE(f) << k.name;
        EXPECT_NEAR(*f, k.hz, 0.01) << k.name;
    }
    // Refused are a missing octave, an unknown letter, an octave of two digits, the parts in the
    // wrong order and a minus sign without a digit. "rest" is a pitch only to the recipe parser;
    // it has no frequency.
    for (const char* bad : {"", "A", "H4", "A10", "A#", "4A", "Ab-", "rest"})
        EXPECT_FALSE(engine::NoteFrequency(bad)) << bad;
}

TEST(SoundRecipeTest, DefaultsFillWhatARecipeLeavesOut) {
    // The text has no "loop" member, so the argument decides. The last check of this test shows
    // that an explicit false wins over it.
    const auto recipe = Parse(R"({"voices":[{"notes":[{"pitch":"A4","duration":0.3}]}]})", true);
    EXPECT_TRUE(recipe.loop);
    EXPECT_EQ(recipe.volume, 1.0);
    EXPECT_EQ(recipe.seed, 1u);
    ASSERT_EQ(recipe.voices.size(), 1u);
    const auto& v = recipe.voices[0];
    EXPECT_EQ(v.waveform, engine::SynthWaveform::Sine);
    EXPECT_EQ(v.repeat, 1);
    // Compared with a default-constructed envelope instead of a number, so the default can change
    // without touching this test.
    EXPECT_EQ(v.envelope.sustain, engine::SynthEnvelope{}.sustain);
    ASSERT_EQ(v.notes.size(), 1u);
    // A single "pitch" ends up in the same list that "pitches" fills, here with one entry.
    ASSERT_EQ(v.notes[0].frequencies.size(), 1u);
    EXPECT_NEAR(v.notes[0].frequencies[0], 440.0, 1e-9);
    EXPECT_FALSE(Parse(R"({"loop":false,"voices":[{"notes":[{"pitch":"A4","duration":1}]}]})", true).loop);
}

TEST(SoundRecipeTest, AMalformedRecipeIsRefusedWithTheMemberThatFailed) {
    // `names` is the path the error must start with. A fault in one member names that member. A
    // fault in a combination names the object around it: both pitch and frequency given, neither
    // given for a square wave, or 100 repeats of a one-second note, which is reported against the
    // voice and not its "repeat".
    const struct {
        const char* recipe;
        const char* names;
    } cases[] = {
        {R"([1,2])", "recipe"},
        {R"({"voices":[]})", "voices"},
        {R"({})", "voices"},
        {R"({"volum":1,"voices":[{"notes":[{"pitch":"A4","duration":1}]}]})", "volum"},
        {R"({"volume":"loud","voices":[{"notes":[{"pitch":"A4","duration":1}]}]})", "volume"},
        {R"({"voices":[{"waveform":"organ","notes":[{"pitch":"A4","duration":1}]}]})", "voices[0].waveform"},
        {R"({"voices":[{"notes":[]}]})", "voices[0].notes"},
        {R"({"voices":[{"notes":[{"pitch":"A4"}]}]})", "voices[0].notes[0].duration"},
        {R"({"voices":[{"notes":[{"pitch":"A4","duration":0}]}]})", "voices[0].notes[0].duration"},
        {R"({"voices":[{"notes":[{"pitch":"A4","duration":1},{"pitch":"Q9","duration":1}]}]})",
         "voices[0].notes[1].pitch"},
        {R"({"voices":[{"notes":[{"pitches":["C4",5],"duration":1}]}]})", "voices[0].notes[0].pitches[1]"},
        {R"({"voices":[{"notes":[{"pitch":"A4","frequency":440,"duration":1}]}]})", "voices[0].notes[0]"},
        {R"({"voices":[{"waveform":"square","notes":[{"duration":1}]}]})", "voices[0].notes[0]"},
        {R"({"voices":[{"repeat":0,"notes":[{"pitch":"A4","duration":1}]}]})", "voices[0].repeat"},
        {R"({"voices":[{"repeat":1.5,"notes":[{"pitch":"A4","duration":1}]}]})", "voices[0].repeat"},
        {R"({"voices":[{"envelope":{"sustain":2},"notes":[{"pitch":"A4","duration":1}]}]})",
         "voices[0].envelope.sustain"},
        {R"({"voices":[{"repeat":100,"notes":[{"pitch":"A4","duration":1}]}]})", "voices[0]"},
        {R"({"seed":-1,"voices":[{"notes":[{"pitch":"A4","duration":1}]}]})", "seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        auto json = core::ParseJson(c.recipe);
        // Every text here is valid JSON, so a refusal below comes from the recipe's rules. It also
        // guards the dereference of json.value.
        ASSERT_TRUE(json);
        std::string error;
        EXPECT_FALSE(engine::ParseSoundRecipe(*json.value, false, error));
        // rfind at position 0 tests for a prefix. The closing quote is part of it, so "voices[0]"
        // does not pass for an error about "voices[0].repeat", nor "volum" for "volume".
        EXPECT_EQ(error.rfind(std::string("\"") + c.names + "\"", 0), 0u) << error;
    }
}

} // namespace
