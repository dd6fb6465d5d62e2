// Audio sources on the null backend: what plays, for how long, at which gain and pitch, and how
// pause, stop, one-shots, loops and the listener change it, frame by frame on the manual clock.
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "core/log/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AudioTweens.h"

using audiotest::kFrame;
using audiotest::kTolerance;
using engine::AudioSource;

namespace {

// Each call to voices() returns a fresh list, so a check after a change has to ask again. Voices
// stand in the order they were started: when the main clip is played first it is at index 0 and
// the one-shots follow.
class AudioSourceTest : public audiotest::AudioTest {};

TEST_F(AudioSourceTest, PlayedClipAdvancesWithTheClockAndEndsAtItsLength) {
    AudioSource& source = Source("Sfx", Clip(1.0, "beep"));
    source.setVolume(0.8f);
    source.Play();
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].clip->name(), "beep");
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.8f);
    EXPECT_FALSE(voices()[0].loop);
    EXPECT_TRUE(source.isPlaying());

    RunFrames(30);
    EXPECT_NEAR(source.time(), 0.5, kTolerance);
    EXPECT_TRUE(source.isPlaying());

    // The clip ends at frame 60. Checking at 59 and again at 61 keeps the rounding of summed frame
    // times from deciding the result.
    RunFrames(29);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& source = Source("Music", Clip(0.5));
    source.setLoop(true);
    source.Play();
    RunFrames(45); // 0.75 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, kTolerance);

    // The position is 0.25 s into a 0.5 s clip, so 15 frames are left. The voice must still sound
    // after 14 and be gone after 16.
    source.setLoop(false); // the present pass is the last
    RunFrames(14);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeUnPauseResumesAndStopRewinds) {
    AudioSource& source = Source();
    source.Play();
    RunFrames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // A paused voice stays in the backend's list although the source no longer counts as playing.
    // UnPause() needs it there to carry on from the held position.
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_TRUE(voices()[0].paused);

    RunFrames(20);
    EXPECT_NEAR(source.time(), 10 * kFrame, kTolerance);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    RunFrames(10);
    EXPECT_NEAR(source.time(), 20 * kFrame, kTolerance);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStartsFromATimeSetWhileStopped) {
    AudioSource& source = Source();
    source.Play();
    RunFrames(20);
    source.Play();
    EXPECT_EQ(voices().size(), 1u) << "a replay replaces the main voice";
    EXPECT_EQ(source.time(), 0.0f);

    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    source.Stop();
    // With no voice to seek, the source itself has to remember the time and hand it to the next
    // Play(). 0.25 s plus 15 frames gives 0.5.
    source.setTime(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.Play();
    RunFrames(15);
    EXPECT_NEAR(source.time(), 0.5, kTolerance);

    source.setTime(0.9f); // a seek while playing
    RunFrames(3);
    EXPECT_NEAR(source.time(), 0.95, kTolerance);
    source.setTime(5.0f);
    EXPECT_FLOAT_EQ(source.time(), 1.0f) << "kept within the clip";
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheSourceWithTheirOwnScaleAndEndOnTheirOwn) {
    AudioSource& source = Source("Tap", Clip(1.0, "main"));
    source.setVolume(0.5f);
    source.Play();
    RunFrames(30);
    source.PlayOneShot(Clip(0.25, "tick"), 0.5f);
    source.PlayOneShot(Clip(0.25, "tick"), 0.5f);

    auto playing = voices();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[1].clip->name(), "tick");
    // A one-shot's gain is the source's volume times its own scale, 0.5 * 0.5.
    EXPECT_FLOAT_EQ(playing[1].gain, 0.25f);
    EXPECT_NEAR(source.time(), 0.5, kTolerance) << "time is the main voice's";

    // The one-shots last 15 frames, so 16 see them off. The main voice is then at frame 46 of 60.
    RunFrames(16);
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_TRUE(source.isPlaying());

    source.Stop();
    source.PlayOneShot(Clip(0.25), 1.0f);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot alone counts as playing";
    EXPECT_EQ(source.time(), 0.0f);
    source.Pause();
    // Thirty frames are twice the clip's length, so the voice would be gone if the pause did not
    // reach it.
    RunFrames(30);
    EXPECT_EQ(voices().size(), 1u) << "paused one-shots are held";
    source.Stop();
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, VolumeMutePitchAndLoopChangesReachTheVoices) {
    AudioSource& source = Source("S", Clip(2.0));
    source.Play();
    source.PlayOneShot(Clip(2.0), 0.5f);

    source.setVolume(0.4f);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.4f);
    // The one-shot keeps its scale when the volume changes: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(voices()[1].gain, 0.2f);
    source.setVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);

    source.setMute(true);
    EXPECT_EQ(voices()[0].gain, 0.0f);
    RunFrames(6);
    EXPECT_NEAR(source.time(), 0.1, kTolerance) << "a muted source keeps time";
    source.setMute(false);
    // The volume asked for was 3 and was held at 1, so unmuting brings the gain back to 1.
    EXPECT_FLOAT_EQ(voices()[0].gain, 1.0f);

    source.setPitch(2.0f);
    EXPECT_FLOAT_EQ(voices()[0].pitch, 2.0f);
    EXPECT_FLOAT_EQ(voices()[1].pitch, 2.0f);
    RunFrames(6);
    // Six frames at double pitch move the position by 0.2 s, on top of the 0.1 s from before.
    EXPECT_NEAR(source.time(), 0.3, kTolerance);

    source.setPitch(0.0f);
    RunFrames(6);
    EXPECT_NEAR(source.time(), 0.3, kTolerance) << "pitch 0 holds the voice";
    EXPECT_TRUE(source.isPlaying());

    source.setLoop(true);
    EXPECT_TRUE(voices()[0].loop);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    core::LogCapture log;
    AudioSource& source = Source();
    // The clip has to be taken away afterwards, because Source() puts in a one-second clip when it
    // is given none.
    source.setClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(voices().empty());

    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "PlayOneShot was given no clip"));

    source.setClip(Clip(1.0));
    source.setEnabled(false);
    source.Play();
    EXPECT_TRUE(voices().empty());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "cannot play while disabled"));
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysWhenEnabled) {
    AudioSource& source = Source();
    source.Play();
    RunFrames(5);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(voices().empty());

    // Set while the object is inactive, so that activating it is what starts playback. It starts
    // from the beginning, not from the five frames played before.
    source.setPlayOnAwake(true);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    auto& fresh = engine::GameObject::Create("Auto");
    // Made without Source(), which would switch play-on-awake off and supply a clip.
    auto& autoSource = fresh.AddComponent<AudioSource>();
    EXPECT_FALSE(autoSource.isPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoice) {
    AudioSource& source = Source();
    source.Play();
    source.PlayOneShot(Clip(1.0, "shot"));
    // Only the main voice plays the source's clip. A one-shot was given its own, so it plays on.
    source.setClip(Clip(1.0, "other"));
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].clip->name(), "shot");
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsVoices) {
    AudioSource& source = Source();
    source.Play();
    source.PlayOneShot(Clip(1.0));
    engine::Object::Destroy(source.gameObject());
    // One frame lets the destruction take effect. It is far too short for the one-second clips to
    // end by themselves.
    RunFrames(1);
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryVoiceAndItsVolumeScalesThem) {
    AudioSource& a = Source("A");
    AudioSource& b = Source("B");
    a.setVolume(0.5f);
    a.Play();
    b.Play();

    engine::AudioListener::setVolume(0.5f);
    // Listener volume multiplies each source's own: 0.5 * 0.5 for the first and 1 * 0.5 for the
    // second.
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(voices()[1].gain, 0.5f);

    RunFrames(6);
    engine::AudioListener::setPause(true);
    EXPECT_TRUE(engine::AudioListener::pause());
    RunFrames(30);
    EXPECT_NEAR(a.time(), 0.1, kTolerance);
    EXPECT_NEAR(b.time(), 0.1, kTolerance);
    EXPECT_FALSE(voices()[0].paused) << "the sources' own pause is untouched";

    engine::AudioListener::setPause(false);
    RunFrames(6);
    EXPECT_NEAR(a.time(), 0.2, kTolerance);
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource& source = Source();
    source.Play();
    engine::Time::setTimeScale(0.0);
    RunFrames(30);
    EXPECT_NEAR(source.time(), 0.5, kTolerance);
}

TEST_F(AudioSourceTest, VolumeAndPitchTweensReachThePlayingVoiceEachFrame) {
    AudioSource& source = Source("Music", Clip(5.0));
    source.Play();
    // The linear ease makes the halfway values exact: gain 0.5 and pitch 1.5 after 30 of 60
    // frames.
    engine::DOFade(source, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::DOPitch(source, 2.0f, 1.0f).SetEase(engine::Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(voices()[0].gain, 0.5f, kTolerance);
    EXPECT_NEAR(voices()[0].pitch, 1.5f, kTolerance);
    RunFrames(30);
    EXPECT_EQ(voices()[0].gain, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "a fade to silence does not stop the source";
}

} // namespace
