// The sound bank: the shipped recipes all build into audible clips under the names the game plays,
// and a broken recipe or document is logged and left out instead of stopping the rest.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundSynth.h"
#include "support/TempFolder.h"

namespace {
using core::LogCapture;
using core::LogSeverity;
using engine::SoundBank;

// Counts each line above or beside Info as trouble, so a warning fails the shipped recipes as well
// as an error.
bool LoggedError(const LogCapture& log) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [](const auto& line) { return line.severity != LogSeverity::Info; });
}

TEST(SoundBankTest, EveryShippedRecipeBuildsAnAudibleUnclippedClip) {
    LogCapture log;
    auto bank = SoundBank::Load(PELLUM_CONTENT_DIR);
    EXPECT_FALSE(LoggedError(log));

    // The names the game's sound and music services are asked for.
    const std::vector<std::string> sounds = {
        "ButtonDown",     "ButtonUp",    "ButtonTap",   "ButtonPop",      "ButtonInactive", "ButtonEnabled",
        "ButtonDisabled", "ButtonTick",  "PopupAppear", "PopupDisappear", "Confetti",       "Swoosh",
        "KorvelSpawn",    "KorvelReach", "Unlock",      "ChestOpen",      "ArrowUse",       "ArrowHit",
        "HammerUse",      "HammerHit",   "HintUse",     "HintReach",      "TargetUse"};
    const std::vector<std::string> music = {"Menu", "GamePlay"};
    // The lists are compared whole and in order, so a recipe added, removed or moved in the
    // content needs the same change here.
    EXPECT_EQ(bank.SoundNames(), sounds);
    EXPECT_EQ(bank.MusicNames(), music);

    // An ASSERT inside the lambda leaves only this call, so the remaining names are still checked.
    // The trace adds the name to each failure message.
    auto check = [&](const std::string& name, bool isMusic) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bank.IsMusic(name), isMusic);
        const auto clip = bank.Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), bank.sampleRate());
        EXPECT_EQ(bank.Recipe(name)->loop, isMusic);
        // Effects are short; music loops run several bars.
        if (isMusic) {
            EXPECT_GT(clip->length(), 8.0f);
        } else {
            EXPECT_LT(clip->length(), 1.5f);
        }
        // The peak has to lie between 0.1, loud enough to hear, and the largest 16-bit sample
        // value. Reaching that value would mean the sound had been cut off at full scale.
        float peak = 0;
        for (float s : clip->data())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 32767.0f / 32768.0f);
        EXPECT_EQ(bank.Get(name), clip); // rendered once, then kept
    };
    for (const auto& name : sounds)
        check(name, false);
    for (const auto& name : music)
        check(name, true);
}

TEST(SoundBankTest, ASilentClipIsAsLongAsTheRenderedOneAndHoldsNoSamples) {
    auto bank = SoundBank::FromText(R"({"sampleRate": 22050, "music": {
            "Theme": {"bpm": 100, "voices": [{"notes": [{"pitch": "A3", "duration": 4}]}]}}})",
                                    "test.json");
    // Asked for before Get(), so the length has to come without a rendered clip being kept. Four
    // beats at 100 a minute are 2.4 s, or 52920 frames at 22050 Hz.
    const auto silent = bank.Silent("Theme");
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->data().empty());
    EXPECT_EQ(bank.Silent("Theme"), silent) << "made once";
    // Filled with ones so that the zeros must come from the read. GetData() has to succeed inside
    // the clip's length although no samples are stored.
    std::vector<float> read(8, 1.0f);
    EXPECT_TRUE(silent->GetData(read, 100));
    EXPECT_EQ(read, std::vector<float>(8, 0.0f)) << "it reads as silence";
    const auto rendered = bank.Get("Theme");
    EXPECT_EQ(silent->samples(), rendered->samples());
    EXPECT_EQ(silent->frequency(), rendered->frequency());
    EXPECT_EQ(silent->channels(), rendered->channels());
    EXPECT_FALSE(bank.Silent("Nothing"));
}

TEST(SoundBankTest, AClipPreparedOnAWorkerIsTheOneGetWouldRender) {
    // Noise makes the comparison strict: the samples agree only if both renderings draw the same
    // random values from the seed.
    const char* text = R"({"sampleRate": 22050, "music": {
            "Theme": {"bpm": 100, "seed": 7, "voices": [{"waveform": "noise", "notes": [{"pitch": "A3", "duration": 4}]}]}}})";
    auto prepared = SoundBank::FromText(text, "test.json");
    // A second bank is needed because the first would simply return the clip it has kept.
    auto direct = SoundBank::FromText(text, "test.json");
    prepared.Prepare("Theme");
    // Preparing a name twice, or one the bank doesn't have, must do no harm.
    prepared.Prepare("Theme");
    prepared.Prepare("Nothing");
    const auto clip = prepared.Get("Theme");
    ASSERT_TRUE(clip);
    EXPECT_EQ(prepared.Get("Theme"), clip) << "taken once, then kept";
    const auto expected = direct.Get("Theme");
    // std::equal is given no end for the second range, so the sizes have to match before it runs.
    ASSERT_EQ(clip->data().size(), expected->data().size());
    EXPECT_TRUE(std::equal(clip->data().begin(), clip->data().end(), expected->data().begin()));
    EXPECT_EQ(clip->name(), "Theme");
}

TEST(SoundBankTest, AMalformedRecipeIsLoggedAndSkippedAndTheOthersLoad) {
    LogCapture log;
    // "Good" appears as a sound and as music. The sound keeps the name and the music entry is
    // dropped, which is why IsMusic("Good") is false below.
    auto bank = SoundBank::FromText(R"({"sampleRate": 22050,
        "sounds": {
            "Good": {"voices": [{"notes": [{"pitch": "A5", "duration": 0.1}]}]},
            "Broken": {"voices": [{"waveform": "kazoo", "notes": [{"pitch": "A5", "duration": 0.1}]}]},
            "NotARecipe": 12
        },
        "music": {
            "Good": {"voices": [{"notes": [{"pitch": "A3", "duration": 1}]}]},
            "Theme": {"bpm": 100, "voices": [{"notes": [{"pitch": "A3", "duration": 4}]}]}
        }})",
                                    "test.json");
    EXPECT_EQ(bank.sampleRate(), 22050);
    EXPECT_EQ(bank.SoundNames(), std::vector<std::string>{"Good"});
    EXPECT_EQ(bank.MusicNames(), std::vector<std::string>{"Theme"});
    EXPECT_FALSE(bank.Has("Broken"));
    EXPECT_FALSE(bank.Has("NotARecipe"));
    EXPECT_FALSE(bank.IsMusic("Good"));
    EXPECT_TRUE(bank.Get("Good"));
    // The recipe doesn't mention looping; being listed under music is what sets it.
    EXPECT_TRUE(bank.Recipe("Theme")->loop);
    // Durations are in beats: 4 * 60 / 100 = 2.4 s.
    EXPECT_NEAR(bank.Get("Theme")->length(), 2.4f, 1e-3f);

    EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"Broken\" is skipped"));
    // The message gives the path to the bad value inside the recipe, so whoever edits the document
    // can find it.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "voices[0].waveform"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"NotARecipe\" is skipped"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"Good\" is named twice"));
}

TEST(SoundBankTest, AnUnreadableDocumentGivesAnEmptyBankAndAnError) {
    // The three texts fail at successive steps: parsing, the type of the top level, and the type
    // of a section.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"{\"sounds\": {", "is not JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"sounds": []})", "\"sounds\" holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto bank = SoundBank::FromText(c.text, "bad.json");
        EXPECT_TRUE(bank.SoundNames().empty());
        EXPECT_TRUE(log.Contains(LogSeverity::Error, c.logged));
    }

    // A fresh folder holds no sound document, so loading fails on reading the file, before any
    // parsing.
    test::TempFolder folder;
    LogCapture log;
    auto bank = SoundBank::Load(folder.path());
    EXPECT_TRUE(bank.SoundNames().empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "cannot read"));
}

TEST(SoundBankTest, AnUnknownNameGivesNoClipAndOneWarning) {
    auto bank = SoundBank::FromText(R"({"sampleRate": 5, "sounds": {}})", "test.json");
    // Capture starts after the bank is built, so it holds only what the lookups log. Asking twice
    // must still give a single warning, which matters for a name requested again and again during
    // play.
    LogCapture log;
    EXPECT_FALSE(bank.Get("Missing"));
    EXPECT_FALSE(bank.Get("Missing"));
    EXPECT_EQ(log.Count("no sound or music named \"Missing\""), 1u);
    // The document asked for a rate of 5, which is not accepted; the bank falls back to the
    // synth's default.
    EXPECT_EQ(bank.sampleRate(), engine::SoundSynth::kDefaultSampleRate);
}

} // namespace
