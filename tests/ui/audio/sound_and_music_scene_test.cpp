#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestFixture.h"
#include "engine/files/Paths.h"
#include "foundation/save/SaveService.h"
#include "support/TempFolder.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundService.h"

namespace {

class SoundAndMusicTest : public audiotest::AudioTest {
protected:
    ui::SoundService sounds;
    ui::MusicService music;
};

TEST_F(SoundAndMusicTest, PlayingASoundAgainOverlapsAndNothingPlaysWhileSoundIsOff) {
    auto& tap = Source("Tap", Clip(1.0, "tap"));
    sounds.Register("Tap", tap);
    std::vector<bool> changes;
    sounds.OnSoundStatusChanged.Add([&](bool on) { changes.push_back(on); });

    sounds.Play("Tap");
    RunFrames(1);
    sounds.Play("Tap");
    RunFrames(1);
    EXPECT_TRUE(tap.isPlaying());
    EXPECT_EQ(voices().size(), 2u);

    sounds.SetSoundEnabled(false);
    sounds.SetSoundEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(tap.isPlaying());
    sounds.Play("Tap");
    sounds.Play("Missing");
    RunFrames(1);
    EXPECT_FALSE(tap.isPlaying());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(SoundAndMusicTest, SoundsOutputToTheSettingsGroup) {
    auto mixer = engine::AudioMixer::Create();
    auto settings = std::make_shared<ui::SoundService::Settings>();
    settings->soundMixerGroup = mixer->masterGroup();
    sounds.Construct(core::Optional<ui::SoundService::Settings>(settings), {});
    auto& tap = Source("Tap");
    sounds.Register("Tap", tap);
    EXPECT_EQ(tap.outputAudioMixerGroup(), mixer->masterGroup());
}

TEST_F(SoundAndMusicTest, MusicPlaysOneTrackAtATimeAndResumesWhenSwitchedBackOn) {
    auto& home = Source("Home", Clip(2.0, "home"));
    auto& game = Source("Game", Clip(2.0, "game"));
    music.Register("Home", home);
    music.Register("Game", game);

    music.Play("Home");
    RunFrames(1);
    EXPECT_TRUE(home.isPlaying());
    EXPECT_TRUE(home.loop());
    music.Play("Game");
    RunFrames(1);
    EXPECT_FALSE(home.isPlaying());
    EXPECT_TRUE(game.isPlaying());

    music.SetMusicEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(game.isPlaying());
    music.Play("Home");
    RunFrames(1);
    EXPECT_FALSE(home.isPlaying()) << "music is off";
    music.SetMusicEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(home.isPlaying());
    EXPECT_EQ(music.CurrentMusic(), "Home");
}

TEST_F(SoundAndMusicTest, UnknownMusicIsLoggedAndChangesNothing) {
    std::vector<std::string> lines;
    const int hook =
        core::Log::AddHook([&](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    auto& home = Source("Home");
    music.Register("Home", home);
    music.Play("Home");
    music.Play("Nope");
    core::Log::RemoveHook(hook);
    RunFrames(1);
    EXPECT_TRUE(home.isPlaying());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Can't find music: Nope"), std::string::npos);
}

TEST_F(SoundAndMusicTest, SwitchesAreReadFromAndWrittenToTheSaveFile) {
    test::TempFolder folder;
    engine::Paths::SetPersistentDataPath(folder.path());
    auto save = std::make_shared<foundation::SaveService>();
    save->Set<bool>(ui::MusicService::IsMusicEnabledKey, false);

    sounds.Construct({}, core::Optional<foundation::SaveService>(save));
    music.Construct({}, core::Optional<foundation::SaveService>(save));
    EXPECT_TRUE(sounds.IsSoundEnabled()) << "on when nothing is stored";
    EXPECT_FALSE(music.IsMusicEnabled());

    sounds.SetSoundEnabled(false);
    music.SetMusicEnabled(true);
    EXPECT_FALSE(save->Get<bool>("Korvel.SoundService.IsSoundEnabled", true));
    EXPECT_TRUE(save->Get<bool>("Korvel.MusicService.IsMusicEnabled", false));

    // A switch stored as another kind of value reads as on.
    save->Set<std::string>(ui::SoundService::IsSoundEnabledKey, "yes");
    ui::SoundService fresh;
    fresh.Construct({}, core::Optional<foundation::SaveService>(save));
    EXPECT_TRUE(fresh.IsSoundEnabled());
    engine::Paths::ResetToDefaults();
}

} // namespace
