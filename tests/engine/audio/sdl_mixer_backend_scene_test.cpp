// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed): voices take channels,
// pause and resume them, follow the clock's state and give the channels back when they end.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/SdlMixerAudioBackend.h"

namespace {

// Points SDL at its dummy driver through the environment, which the whole process shares, and puts
// the earlier setting back after each test.
class SdlMixerBackendTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the pointer from getenv may not outlive the setenv below.
        // The separate flag tells an unset variable from an empty one.
        previousDriver_ = previous ? previous : "";
        hadDriver_ = previous != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string previousDriver_;
    bool hadDriver_ = false;
};

TEST_F(SdlMixerBackendTest, VoicesPlayOnChannelsAndLetThemGo) {
    std::string error;
    auto backend = engine::SdlMixerAudioBackend::Open({}, error);
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;
    EXPECT_EQ(backend->driverName(), "dummy");
    // Ownership moves to the audio system on the next line. The raw pointer stays usable as long
    // as the system keeps this backend.
    auto* sdl = backend.get();
    engine::AudioSystem::ForLoop(loop).SetBackend(std::move(backend));

    auto& music = Source("Music", Clip(1.0));
    music.setLoop(true);
    music.setPitch(1.5f);
    music.Play();
    auto& sfx = Source("Sfx", Clip(0.25));
    sfx.Play();
    EXPECT_EQ(sdl->playingChannelCount(), 2);

    sfx.Pause();
    EXPECT_EQ(sdl->playingChannelCount(), 1);
    sfx.UnPause();
    EXPECT_EQ(sdl->playingChannelCount(), 2);

    RunFrames(20);
    EXPECT_EQ(sdl->playingChannelCount(), 1) << "the short sound ended on the clock and its channel stopped";
    // 20 frames at pitch 1.5 advance the music by 0.5 s, while the 0.25 s sound is already over.
    EXPECT_NEAR(music.time(), 0.5, 1e-4);

    music.setTime(0.9f); // part-way into a loop, then round again
    music.setPitch(1.0f);
    RunFrames(12);
    EXPECT_TRUE(music.isPlaying());
    // 0.9 s plus 12 frames is 1.1 s, which wraps to 0.1 in the one-second clip.
    EXPECT_NEAR(music.time(), 0.1, 1e-4);

    // `sdl` is read again after this, so the reset must reopen the device within the same backend
    // object.
    EXPECT_TRUE(engine::AudioSettings::Reset(engine::AudioSettings::GetConfiguration()));
    EXPECT_EQ(sdl->playingChannelCount(), 1) << "reopening keeps the voices";

    music.Stop();
    EXPECT_EQ(sdl->playingChannelCount(), 0);
}

TEST_F(SdlMixerBackendTest, AnUnknownDriverFallsBackToTheNullBackendWithOneInfoLine) {
    // Replaces the dummy driver set in SetUp; TearDown restores the caller's value all the same.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    core::LogCapture log;
    auto backend = engine::CreateAudioBackend(engine::AudioBackendKind::Auto);
    EXPECT_EQ(backend->kind(), engine::AudioBackendKind::Null);
    EXPECT_EQ(log.Count("Audio: no audio device"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, core::LogSeverity::Info);
}

} // namespace
