// Mixer groups and snapshots: faders in dB reached through exposed parameters, nested groups,
// snapshot transitions read at given frames, and what SetFloat/ClearFloat do to them.
#include <cmath>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "engine/audio/AudioMixer.h"

using audiotest::kTolerance;
using engine::AudioMixer;
using engine::DecibelsToGain;

namespace {

// Holds a mixer with two groups under the master, both with exposed faders: music at 0 dB and
// sound at -6 dB. The tests move between `muted`, which takes music to -80 dB, and `normal`, which
// takes it back to 0.
class AudioMixerTest : public audiotest::AudioTest {
protected:
    // MusicVolume is exposed by its group before the snapshot refers to it by name. No snapshot
    // called "Snapshot" is added here, so the lookup relies on Create() supplying one.
    void SetUp() override {
        mixer = AudioMixer::Create("Main");
        music = mixer->AddGroup("Music", nullptr, "MusicVolume");
        sound = mixer->AddGroup("Sound", nullptr, "SoundVolume", -6.0f);
        muted = mixer->AddSnapshot("Muted");
        muted->SetFloat("MusicVolume", -80.0f);
        normal = mixer->FindSnapshot("Snapshot");
    }
    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. A
    // failed read is reported and the test goes on.
    float Music() {
        float v = 0;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", v));
        return v;
    }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music, sound;
    std::shared_ptr<engine::AudioMixerSnapshot> muted, normal;
};

TEST_F(AudioMixerTest, GroupsAreFoundByPathAndTheirFadersMultiplyDownTheTree) {
    EXPECT_EQ(music->path(), "Master/Music");
    ASSERT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
    // Matching works on the path, and each path starts with "Master", so the search returns the
    // master, music and sound groups.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);
    auto effects = mixer->AddGroup("Effects", sound, "EffectsVolume", -6.0f);
    EXPECT_EQ(effects->path(), "Master/Sound/Effects");

    auto& source = Source();
    source.setVolume(0.5f);
    source.setOutputAudioMixerGroup(effects);
    source.Play();
    // Decibels add where gains multiply: -6 for the effects group and -6 for its parent make -12
    // dB, a gain of about 0.251. The source's volume of 0.5 halves that.
    EXPECT_NEAR(voices()[0].gain, 0.5f * DecibelsToGain(-12.0f), kTolerance);

    EXPECT_TRUE(mixer->SetFloat("SoundVolume", 0.0f));
    EXPECT_NEAR(voices()[0].gain, 0.5f * DecibelsToGain(-6.0f), kTolerance) << "picked up at once";
}

TEST_F(AudioMixerTest, ExposedParametersAreReadAndWrittenAndFadersStayInRange) {
    struct Case {
        float db;
        float stored;
        float gain;
    };
    // Faders are kept within -80 to 20 dB, and the value read back is the clamped one: 40 is
    // stored as 20, a gain of 10.
    for (const Case& c : {Case{0, 0, 1}, Case{-6.0206f, -6.0206f, 0.5f}, Case{-80, -80, 0},
                          Case{-200, -80, 0}, Case{40, 20, 10}}) {
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.db));
        EXPECT_FLOAT_EQ(Music(), c.stored) << c.db;
        EXPECT_NEAR(music->effectiveGain(), c.gain, 1e-3f) << c.db;
    }
    float v = 0;
    EXPECT_FALSE(mixer->SetFloat("Nope", 1));
    EXPECT_FALSE(mixer->GetFloat("Nope", v));
    // The master's fader has a key but was given no exposed name, and GetFloat answers to exposed
    // names only.
    EXPECT_FALSE(mixer->GetFloat(mixer->masterGroup()->parameterKey(), v))
        << "an unexposed fader is not reachable";

    mixer->ExposeParameter("Reverb", 0.3f);
    EXPECT_TRUE(mixer->GetFloat("Reverb", v));
    EXPECT_FLOAT_EQ(v, 0.3f);
}

// The fader moves evenly in decibels, not in gain. From 0 to -80 dB over 60 frames, 15 frames
// bring it to -20. The 5-second clip keeps the voice alive to the end.
TEST_F(AudioMixerTest, SnapshotTransitionMovesParametersLinearlyFrameByFrame) {
    auto& source = Source("Music", Clip(5.0));
    source.setOutputAudioMixerGroup(music);
    source.Play();

    muted->TransitionTo(1.0f);
    EXPECT_TRUE(mixer->transitioning());
    EXPECT_FLOAT_EQ(Music(), 0.0f) << "nothing moves before the next frame";
    RunFrames(15);
    EXPECT_NEAR(Music(), -20.0f, kTolerance);
    RunFrames(15);
    EXPECT_NEAR(Music(), -40.0f, kTolerance);
    EXPECT_NEAR(voices()[0].gain, DecibelsToGain(-40.0f), kTolerance) << "sources follow the fader";
    RunFrames(30);
    EXPECT_FLOAT_EQ(Music(), -80.0f);
    EXPECT_FALSE(mixer->transitioning());
    // -80 dB would work out as a gain of 0.0001, but the bottom of the range counts as true
    // silence, hence the exact comparison.
    EXPECT_EQ(voices()[0].gain, 0.0f);

    float sfx = 0;
    ASSERT_TRUE(mixer->GetFloat("SoundVolume", sfx));
    EXPECT_FLOAT_EQ(sfx, -6.0f) << "the snapshot holds the sound fader where it was";
}

TEST_F(AudioMixerTest, ANewTransitionStartsFromWhereTheLastOneGot) {
    muted->TransitionTo(1.0f);
    RunFrames(30); // -40
    normal->TransitionTo(0.5f);
    RunFrames(15);
    // The way back runs from -40 to 0 dB in 30 frames, so half of it is -20. Starting from the old
    // target of -80 would give -40 here.
    EXPECT_NEAR(Music(), -20.0f, kTolerance);
    RunFrames(15);
    EXPECT_FLOAT_EQ(Music(), 0.0f);

    muted->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Music(), -80.0f) << "no duration: at once";
}

TEST_F(AudioMixerTest, TransitionFollowsGameTimeUnlessTheMixerRunsOnRealTime) {
    engine::Time::setTimeScale(0.5);
    muted->TransitionTo(1.0f);
    RunFrames(30);
    // At half speed 30 frames are 0.25 s of game time, a quarter of the way to -80 dB.
    EXPECT_NEAR(Music(), -20.0f, kTolerance);

    // The jump back to 0 dB gives the second run the same start. The time scale is still 0.5, so
    // reaching -40 after 30 frames shows that it is ignored.
    normal->TransitionTo(0.0f);
    mixer->setUpdateMode(AudioMixer::UpdateMode::UnscaledTime);
    muted->TransitionTo(1.0f);
    RunFrames(30);
    EXPECT_NEAR(Music(), -40.0f, kTolerance);
}

TEST_F(AudioMixerTest, AParameterSetInCodeIsLeftAloneBySnapshotsUntilCleared) {
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -10.0f));
    muted->TransitionTo(0.5f);
    // The transition lasts 30 frames, so it is over by now. The mixer still has to remember its
    // -80 dB target for ClearFloat to return to.
    RunFrames(40);
    EXPECT_FLOAT_EQ(Music(), -10.0f);

    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(Music(), -80.0f) << "back under the snapshot last moved to";
    normal->TransitionTo(1.0f);
    RunFrames(30);
    EXPECT_NEAR(Music(), -40.0f, kTolerance);
}

TEST_F(AudioMixerTest, SnapshotOfAnUnexposedFaderMovesIt) {
    auto quiet = mixer->AddSnapshot("Quiet");
    // The master has no exposed name, so the snapshot addresses its fader through the group
    // itself.
    quiet->SetGroupVolume(*mixer->masterGroup(), -12.0f);
    quiet->TransitionTo(2.0f);
    RunFrames(60);
    EXPECT_NEAR(mixer->masterGroup()->volumeDb(), -6.0f, kTolerance);
    RunFrames(60);
    EXPECT_FLOAT_EQ(mixer->masterGroup()->volumeDb(), -12.0f);
    EXPECT_NEAR(music->effectiveGain(), DecibelsToGain(-12.0f), kTolerance);
}

} // namespace
