/*
 * Checks the sound and music services together with the components that register with them.
 * Sound() and Track() wire a component to the fixture's shared service and activate its object; a
 * test then drives it, mostly by name through the service, runs frames, and reads voices, volumes
 * and play positions. Sounds are tested for overlap, lookup, set-up, clips made on demand and
 * stored switches; music for fades, pausing, the active list, duplicates and screens that start a
 * track. Game time has to pass before a fade can be judged, so the waits are chosen around its
 * length.
 */
#include <memory>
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
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundService.h"

namespace {

using audiotest::kTolerance;

// Log lines of one test.
class LogLines {
public:
    LogLines() {
        // The hook writes into this object, so the destructor takes it off; its body runs before
        // lines is destroyed.
        hook_ = core::Log::AddHook(
            [this](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { core::Log::RemoveHook(hook_); }
    // Looks for a part of a line, so whatever else the line holds does not matter.
    bool Has(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int hook_ = 0;
};

class SoundAndMusicTest : public audiotest::AudioTest {
protected:
    SoundAndMusicTest() {
        // Starts without settings or a save service; tests that need one call Construct again.
        sounds->Construct({}, {});
        music->Construct({}, {});
    }

    // An object is built inactive so the fields are in place when the component wakes.
    ui::SoundComponent& Sound(const std::string& name,
                              std::vector<std::shared_ptr<engine::AudioClip>> clips) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<engine::AudioSource>();
        auto& sound = go.AddComponent<ui::SoundComponent>();
        sound.soundName = name;
        sound.clips = std::move(clips);
        sound.Construct(core::Optional<ui::SoundService>(sounds));
        go.SetActive(true);
        return sound;
    }
    // The defaults give a 10 s loop, so a track does not end by itself while a test watches its
    // fades.
    ui::MusicComponent& Track(const std::string& name, double seconds = 10, bool loop = true,
                              bool persist = false) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<engine::AudioSource>();
        auto& track = go.AddComponent<ui::MusicComponent>();
        track.musicName = name;
        track.clips = {Clip(seconds, name)};
        track.loop = loop;
        track.persist = persist;
        track.Construct(core::Optional<ui::MusicService>(music));
        go.SetActive(true);
        return track;
    }
    // Compares addresses, not names, so a track is not confused with another of the same name.
    static bool Active(const ui::MusicService& service, const ui::MusicComponent& track) {
        for (auto* t : service.ActiveMusicList())
            if (t == &track) return true;
        return false;
    }

    std::shared_ptr<ui::SoundService> sounds = std::make_shared<ui::SoundService>();
    std::shared_ptr<ui::MusicService> music = std::make_shared<ui::MusicService>();
};

TEST_F(SoundAndMusicTest, ASoundPlayedAgainOverlapsOnItsSourceAndSwitchingSoundOffSilencesEverything) {
    auto& tap = Sound("ButtonTap", {Clip(1.0, "tap")});
    auto& pop = Sound("ButtonPop", {Clip(1.0, "pop")});
    std::vector<bool> changes;
    sounds->OnSoundStatusChanged.Add([&](bool on) { changes.push_back(on); }).Forget();

    sounds->Play("ButtonTap");
    RunFrames(1);
    sounds->Play(" ButtonTap\t"); // names are compared without surrounding white space
    sounds->Play("ButtonPop");
    RunFrames(1);
    // The first tap is 1 s long and has run for one frame when the second starts; tap, tap and pop
    // make 3.
    EXPECT_EQ(voices().size(), 3u) << "two overlapping taps on one source and a pop";
    EXPECT_TRUE(tap.AudioSource()->isPlaying());

    sounds->SetSoundEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(voices().empty());
    // Tries both ways in, by name through the service and straight on the component, since each
    // has to respect the switch.
    sounds->Play("ButtonTap");
    pop.Play();
    RunFrames(1);
    EXPECT_TRUE(voices().empty()) << "plays are ignored while sound is off";

    // Sound is off already, yet this write is reported too, which puts the second false in the
    // expected list.
    sounds->SetSoundEnabled(false);
    sounds->SetSoundEnabled(true);
    sounds->Play("ButtonTap");
    RunFrames(1);
    // Just the new play is heard: the three voices cut off earlier and the plays made while sound
    // was off do not come back.
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true})) << "every write is told";
}

TEST_F(SoundAndMusicTest, UnknownAndDuplicateNamesAndDisabledSounds) {
    LogLines log;
    auto& first = Sound("HintUse", {Clip(1.0, "first")});
    auto& second = Sound("HintUse", {Clip(1.0, "second")});
    EXPECT_TRUE(log.Has("Multiple sound items added: HintUse"));
    EXPECT_EQ(sounds->Get("HintUse"), &first) << "the earlier registration wins";
    // Unlike music, a duplicate sound is kept after the warning, so the second can answer to the
    // name once the first is inactive.
    EXPECT_EQ(sounds->SoundList().size(), 2u);

    // Counted after the duplicate warning, so that a line added by the unknown name would show.
    const auto linesBefore = log.lines.size();
    sounds->Play("NoSuchSound");
    RunFrames(1);
    EXPECT_TRUE(voices().empty());
    EXPECT_EQ(log.lines.size(), linesBefore) << "an unknown sound plays nothing, silently";

    first.gameObject().SetActive(false);
    EXPECT_EQ(sounds->Get("HintUse"), &second);
    sounds->Play("HintUse");
    RunFrames(1);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].clip->name(), "second");
    EXPECT_EQ(sounds->Get("hintuse"), nullptr) << "case counts";
}

TEST_F(SoundAndMusicTest, SetUpFollowsTheFieldsAndTheMixerGroup) {
    auto mixer = engine::AudioMixer::Create();
    auto settings = std::make_shared<ui::SoundService::Settings>();
    settings->soundMixerGroup = mixer->masterGroup();
    // Has to come before Sound(), which activates the object: the component wakes with the mixer
    // group already in the service's settings.
    sounds->Construct(core::Optional<ui::SoundService::Settings>(settings), {});
    auto clip = Clip(1.0, "a");
    auto& sound = Sound("Swoosh", {clip});
    auto* source = sound.AudioSource();
    EXPECT_EQ(source->outputAudioMixerGroup(), mixer->masterGroup());
    EXPECT_EQ(source->clip(), clip);
    // No volume was set by the test, so 0.75 is the default.
    EXPECT_NEAR(source->volume(), 0.75f, kTolerance);
    EXPECT_FALSE(source->playOnAwake());

    // Setters chain.
    sound.SetPitch(1.5f).SetVolume(0.5f).SetLoop(true);
    EXPECT_NEAR(sound.Pitch(), 1.5f, kTolerance);
    EXPECT_NEAR(sound.Volume(), 0.5f, kTolerance);
    EXPECT_TRUE(sound.Loop());
    // The pitch is drawn at random, so the checks test the bounds instead of a value.
    sound.SetRandomPitch(0.9f, 1.1f);
    EXPECT_GE(sound.Pitch(), 0.9f);
    EXPECT_LE(sound.Pitch(), 1.1f);

    LogLines log;
    sound.SetRandomClip();
    EXPECT_TRUE(log.Has("You have only one clip in clips list. Can't set random clip!"));
    EXPECT_EQ(source->clip(), clip);
    auto other = Clip(1.0, "b");
    sound.clips.push_back(other);
    // The clip in use is left out of the draw; with "a" playing and two clips in the list, "b" is
    // the certain result.
    sound.SetRandomClip();
    EXPECT_EQ(source->clip(), other) << "the one clip that differs";
}

TEST_F(SoundAndMusicTest, ASoundWithAClipSourceMakesItsClipOnTheFirstPlay) {
    int made = 0;
    auto& go = engine::GameObject::Create("Lazy");
    go.SetActive(false);
    go.AddComponent<engine::AudioSource>();
    auto& sound = go.AddComponent<ui::SoundComponent>();
    sound.soundName = "Confetti";
    sound.clipSource = [&] {
        ++made;
        return Clip(0.5, "confetti");
    };
    sound.Construct(core::Optional<ui::SoundService>(sounds));
    go.SetActive(true);
    // Waking and registering the component must not make the clip yet.
    EXPECT_EQ(made, 0);
    sounds->Play("Confetti");
    sounds->Play("Confetti");
    RunFrames(1);
    // Both plays share the one clip: the maker ran once, though two voices sound.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(voices().size(), 2u);
}

TEST_F(SoundAndMusicTest, SwitchesAreKeptInTheSaveFileAndReadThereOnEveryUse) {
    test::TempFolder folder;
    // Set before the save service is made, so it starts on an empty folder and the checks for the
    // default find nothing stored.
    engine::Paths::SetPersistentDataPath(folder.path());
    auto save = std::make_shared<foundation::SaveService>();
    sounds->Construct({}, core::Optional<foundation::SaveService>(save));
    music->Construct({}, core::Optional<foundation::SaveService>(save));
    EXPECT_TRUE(sounds->IsSoundEnabled()) << "on when nothing is stored";
    EXPECT_TRUE(music->IsMusicEnabled());

    sounds->SetSoundEnabled(false);
    music->SetMusicEnabled(false);
    // The fallback passed here is true, so false can come only from a stored value.
    EXPECT_FALSE(save->Get<bool>("Korvel.SoundService.IsSoundEnabled", true));
    EXPECT_FALSE(save->Get<bool>("Korvel.MusicService.IsMusicEnabled", true));

    // A save written by someone else (the settings toggles, a restored file) is seen at once.
    save->Set<bool>(ui::MusicService::IsMusicEnabledKey, true);
    EXPECT_TRUE(music->IsMusicEnabled());
    // A second service on the same save finds the switch off, so the state is in the save and not
    // in the first service.
    auto fresh = std::make_shared<ui::SoundService>();
    fresh->Construct({}, core::Optional<foundation::SaveService>(save));
    EXPECT_FALSE(fresh->IsSoundEnabled());

    // A switch stored as another kind of value reads as on.
    save->Set<std::string>(ui::SoundService::IsSoundEnabledKey, "yes");
    EXPECT_TRUE(fresh->IsSoundEnabled());
}

TEST_F(SoundAndMusicTest, PlayingATrackCrossFadesFromTheOneBefore) {
    auto& menu = Track("Menu");
    auto& game = Track("GamePlay");
    EXPECT_NEAR(menu.AudioSource()->volume(), 0.0f, kTolerance) << "tracks start silent";

    music->Play("Menu");
    // Long enough for the whole fade: it is still under way after 0.5 s and finished by 1.2 s.
    RunSeconds(1.2);
    EXPECT_TRUE(menu.AudioSource()->isPlaying());
    EXPECT_NEAR(menu.AudioSource()->volume(), 0.75f, kTolerance);

    music->Play("GamePlay");
    EXPECT_FALSE(Active(*music, menu)) << "the old track leaves the active list at once";
    EXPECT_TRUE(Active(*music, game));
    RunSeconds(0.5);
    EXPECT_TRUE(menu.AudioSource()->isPlaying());
    // Both volumes lie strictly between silence and 0.75, which shows the fades overlapping rather
    // than following each other.
    for (auto* fading : {&menu, &game}) {
        EXPECT_GT(fading->AudioSource()->volume(), 0.05f);
        EXPECT_LT(fading->AudioSource()->volume(), 0.7f);
    }
    EXPECT_LT(menu.AudioSource()->volume(), game.AudioSource()->volume()) << "past the middle of the fade";
    RunSeconds(0.7);
    EXPECT_FALSE(menu.AudioSource()->isPlaying());
    EXPECT_NEAR(game.AudioSource()->volume(), 0.75f, kTolerance);
}

TEST_F(SoundAndMusicTest, MusicOffFadesOutAndPausesAndMusicOnResumesWhereItWas) {
    auto& menu = Track("Menu");
    music->Play("Menu");
    RunSeconds(2.0);
    music->SetMusicEnabled(false);
    RunSeconds(0.5);
    EXPECT_TRUE(menu.AudioSource()->isPlaying()) << "still fading out";
    RunSeconds(0.7);
    EXPECT_FALSE(menu.AudioSource()->isPlaying());
    EXPECT_TRUE(menu.AudioSource()->isPaused());
    const float pausedAt = menu.AudioSource()->time();
    // The switch went off at 2.0 s and the track played on through its fade, so it pauses later
    // than 2.5 s.
    EXPECT_GT(pausedAt, 2.5f);
    // Pausing keeps the track on the active list, whereas a change to another track takes it off.
    EXPECT_TRUE(Active(*music, menu));

    music->SetMusicEnabled(true);
    RunSeconds(1.2);
    EXPECT_TRUE(menu.AudioSource()->isPlaying());
    EXPECT_NEAR(menu.AudioSource()->volume(), 0.75f, kTolerance);
    EXPECT_GT(menu.AudioSource()->time(), pausedAt) << "resumed, not restarted";
    // At most about 1.2 s of play is added since the pause, and 1.5 leaves a margin. A restarted
    // track would stand near 1.2 s, below pausedAt, and fail the check before this one.
    EXPECT_LT(menu.AudioSource()->time(), pausedAt + 1.5f);
}

TEST_F(SoundAndMusicTest, ATrackPlayedWhileMusicIsOffStartsWhenMusicComesOn) {
    auto& menu = Track("Menu");
    music->SetMusicEnabled(false);
    music->Play("Menu");
    RunSeconds(1.0);
    EXPECT_FALSE(menu.AudioSource()->isPlaying());
    EXPECT_TRUE(Active(*music, menu));

    music->SetMusicEnabled(true);
    RunSeconds(0.5);
    EXPECT_TRUE(menu.AudioSource()->isPlaying());
    EXPECT_LT(menu.AudioSource()->volume(), 0.75f - 0.1f) << "fading in";
    // Play was called 1.5 s ago but music has been on for 0.5 s; a position under 0.6 shows that
    // the silent second was not counted.
    EXPECT_LT(menu.AudioSource()->time(), 0.6f) << "from the beginning";
}

TEST_F(SoundAndMusicTest, UnknownMusicIsLoggedAndDuplicatesAreRefused) {
    LogLines log;
    auto& first = Track("Menu", 10, true, true);
    music->Play("Menu");
    music->Play("Nope");
    EXPECT_TRUE(log.Has("Can't find music: Nope"));
    // The failed lookup leaves the current track as it was.
    EXPECT_TRUE(Active(*music, first));

    auto& copy = Track("Menu", 10, true, true);
    EXPECT_TRUE(log.Has("Multiple music items added: Menu"));
    EXPECT_TRUE(log.Has("Destroying duplicate: Menu"));
    EXPECT_EQ(music->MusicList().size(), 1u);
    // The duplicate's object is not gone until a frame has run, so a reference that notices its
    // end is used in place of copy.
    engine::ObjectRef<ui::MusicComponent> copyRef(copy);
    RunFrames(1);
    EXPECT_FALSE(copyRef) << "the new scene's copy goes";
    EXPECT_EQ(music->Get("Menu"), &first);
}

TEST_F(SoundAndMusicTest, ANonLoopingTrackThatEndsLeavesTheActiveList) {
    auto& jingle = Track("Jingle", 0.5, false);
    music->Play("Jingle");
    RunSeconds(0.3);
    EXPECT_TRUE(Active(*music, jingle));
    // At 0.3 s the 0.5 s jingle is still going; 1.8 s in all is well past its end.
    RunSeconds(1.5);
    EXPECT_FALSE(Active(*music, jingle));
    EXPECT_TRUE(music->ActiveMusicList().empty());
}

TEST_F(SoundAndMusicTest, DisablingATrackFadesItOutAndUnregistersIt) {
    auto& menu = Track("Menu");
    music->Play("Menu");
    RunSeconds(1.2);
    menu.gameObject().SetActive(false);
    // No frame has run since SetActive, so the track must be off both lists by the time that call
    // returns.
    EXPECT_FALSE(music->Has("Menu"));
    EXPECT_TRUE(music->ActiveMusicList().empty());
}

TEST_F(SoundAndMusicTest, AScreenStartsItsTrackWhenItComesOnButLeavesItAloneWhenAlreadyPlaying) {
    auto& menu = Track("Menu");
    auto& gameplay = Track("GamePlay");
    auto& screen = engine::GameObject::Create("LevelScreen");
    // Kept inactive until the menu track plays, so that switching the screen on is what starts its
    // music.
    screen.SetActive(false);
    auto& screenMusic = screen.AddComponent<ui::ScreenMusic>();
    screenMusic.musicName = "GamePlay";
    screenMusic.Construct(core::Optional<ui::MusicService>(music));

    music->Play("Menu");
    RunSeconds(3);
    ASSERT_TRUE(Active(*music, menu));
    screen.SetActive(true);
    RunSeconds(3);
    EXPECT_TRUE(Active(*music, gameplay));
    EXPECT_FALSE(Active(*music, menu)) << "the screen's track takes over";

    // About 3 s into a 10 s track, so one more frame cannot wrap it round; a restart would show as
    // a position near zero.
    const double position = gameplay.AudioSource()->time();
    screen.SetActive(false);
    screen.SetActive(true);
    RunFrames(1);
    EXPECT_GE(gameplay.AudioSource()->time(), position) << "no restart of a playing track";
}

} // namespace
