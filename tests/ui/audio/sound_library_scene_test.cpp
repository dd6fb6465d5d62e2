/*
 * Builds a container with the sound service, the music service and the sound library, then checks
 * that they work as one. The fixture resolves the three as shared pointers and registers no sound
 * by hand, so whatever the services can play got there through the container. Tests ask a service
 * to play a name, run frames so that the audio engine takes the request up, then read voices() or
 * the component's source. The bank behind library->bank() is the reference the played clips are
 * compared with.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/audio/AudioTestFixture.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/input/EventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/root/ContentFolder.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundLibrary.h"
#include "ui/audio/SoundService.h"
#include "ui/audio/SoundType.h"
#include "ui/buttons/BaseButton.h"

namespace {

using ui::MusicType;
using ui::SoundType;

// Every name the game plays or offers to its screens.
const char* const kSoundNames[] = {
    SoundType::Common::ButtonDown,     SoundType::Common::ButtonUp,       SoundType::Common::ButtonTap,
    SoundType::Common::ButtonPop,      SoundType::Common::ButtonInactive, SoundType::Common::ButtonEnabled,
    SoundType::Common::ButtonDisabled, SoundType::Common::ButtonTick,     SoundType::Common::PopupAppear,
    SoundType::Common::PopupDisappear, SoundType::Common::Confetti,       SoundType::Common::Swoosh,
    SoundType::Common::KorvelSpawn,    SoundType::Common::KorvelReach,    SoundType::Common::Unlock,
    SoundType::Common::ChestOpen,      SoundType::Game::ArrowUse,         SoundType::Game::ArrowHit,
    SoundType::Game::HammerUse,        SoundType::Game::HammerHit,        SoundType::Game::HintUse,
    SoundType::Game::HintReach,        SoundType::Game::TargetUse,
};
// Kept apart from the sounds because the bank has to answer IsMusic with true for these and false
// for the names above.
const char* const kMusicNames[] = {MusicType::Common::Menu, MusicType::Common::GamePlay};

class SoundLibraryTest : public audiotest::AudioTest {
protected:
    SoundLibraryTest() {
        container = core::DiContainer::Create();
        // The content folder is bound as a ready instance, ahead of Initialize, because it carries
        // a path fixed when the tests are built.
        container->Bind<foundation::ContentFolder>().FromInstance(
            std::make_shared<foundation::ContentFolder>(foundation::ContentFolder{PELLUM_CONTENT_DIR}));
        container->BindInterfacesAndSelfTo<ui::SoundService>().AsSingle();
        container->BindInterfacesAndSelfTo<ui::MusicService>().AsSingle();
        container->BindInterfacesAndSelfTo<ui::SoundLibrary>().AsSingle();
        // Bindings come first, then Initialize, then the lookups; the tests rely on the services
        // being filled with components by the end of this constructor.
        container->Initialize();
        sounds = container->Resolve<ui::SoundService>();
        music = container->Resolve<ui::MusicService>();
        library = container->Resolve<ui::SoundLibrary>();
    }
    ~SoundLibraryTest() override { container->Dispose(); }

    // The fixture shares ownership of the services, so a test can still question them after the
    // container has been disposed.
    std::shared_ptr<core::DiContainer> container;
    std::shared_ptr<ui::SoundService> sounds;
    std::shared_ptr<ui::MusicService> music;
    std::shared_ptr<ui::SoundLibrary> library;
};

TEST_F(SoundLibraryTest, EveryNameTheGamePlaysHasARecipeAndARegisteredComponent) {
    for (const char* name : kSoundNames) {
        EXPECT_TRUE(library->bank()->Has(name)) << name;
        EXPECT_FALSE(library->bank()->IsMusic(name)) << name;
        EXPECT_TRUE(sounds->Has(name)) << name;
    }
    for (const char* name : kMusicNames) {
        EXPECT_TRUE(library->bank()->IsMusic(name)) << name;
        EXPECT_TRUE(music->Has(name)) << name;
    }
}

TEST_F(SoundLibraryTest, PlayingANamePlaysItsRenderedClip) {
    // Has a component but no clip yet: registering a name and rendering its samples are separate
    // steps, and Play brings about the second.
    EXPECT_FALSE(sounds->Get(SoundType::Common::ButtonTap)->AudioSource()->clip())
        << "rendered on first play";
    sounds->Play(SoundType::Common::ButtonTap);
    RunFrames(1);
    ASSERT_EQ(voices().size(), 1u);
    const auto clip = voices()[0].clip;
    EXPECT_EQ(clip->name(), "ButtonTap");
    EXPECT_GT(clip->length(), 0.0f);
    // Compares the clip pointers, not the contents, so a second rendering of the same sound would
    // fail here.
    EXPECT_EQ(clip, library->bank()->Get("ButtonTap")) << "the bank's one copy";

    // The list must be empty one frame later, which covers both sounds: Confetti must not start
    // and the earlier ButtonTap must be gone.
    sounds->SetSoundEnabled(false);
    sounds->Play(SoundType::Common::Confetti);
    RunFrames(1);
    EXPECT_TRUE(voices().empty());
}

TEST_F(SoundLibraryTest, TheMusicTracksLoopAndPlayThroughTheMusicService) {
    music->Play(MusicType::Common::Menu);
    RunSeconds(1.2);
    auto* menu = music->Get(MusicType::Common::Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AudioSource()->isPlaying());
    EXPECT_TRUE(menu->Loop());
}

TEST_F(SoundLibraryTest, WithSilentOutputATrackPlaysItsLengthWithoutBeingSynthesised) {
    // The empty sample data checked below goes with the Null backend, so the test stops here if
    // the fixture runs on another kind.
    ASSERT_EQ(backend().kind(), engine::AudioBackendKind::Null);
    music->Play(MusicType::Common::Menu);
    RunSeconds(1.2);
    auto* menu = music->Get(MusicType::Common::Menu);
    ASSERT_NE(menu, nullptr);
    const auto clip = menu->AudioSource()->clip();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->data().empty()) << "no samples made for an output nobody hears";
    // The clip without data still reports the sample count of the bank's clip, which is what gives
    // the silent track its length.
    EXPECT_EQ(clip->samples(), library->bank()->Get(MusicType::Common::Menu)->samples());
    // After 1.2 s of frames the position must lie above 1.0 and at most at 1.2, which leaves up to
    // 0.2 s for the start.
    EXPECT_GT(menu->AudioSource()->time(), 1.0f) << "its time runs as the track's would";
    EXPECT_LE(menu->AudioSource()->time(), 1.2f);
}

TEST_F(SoundLibraryTest, AButtonFromTheSameContainerPlaysTheBanksTapSound) {
    auto& go = engine::GameObject::Create("Button");
    go.AddComponent<engine::Button>();
    auto& button = go.AddComponent<ui::DefaultButton>();
    // Injection comes after the components are added and before the first pointer call, so the
    // button already holds the container's sound service when it is pressed.
    foundation::InjectTreeFrom(go, *container);
    engine::input::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    button.OnPointerClick(data);
    RunFrames(1);
    // Collected into a vector, so the comparison covers order and number too: down, up and tap,
    // one voice apiece, although the three calls fall within one frame.
    std::vector<std::string> played;
    for (const auto& voice : voices())
        played.push_back(voice.clip->name());
    EXPECT_EQ(played, (std::vector<std::string>{"ButtonDown", "ButtonUp", "ButtonTap"}));
}

TEST_F(SoundLibraryTest, TheObjectsGoWithTheLibrary) {
    // Taken while the root still exists; the reference turns false once the object is destroyed,
    // so it can be tested after the library has let go of it.
    engine::ObjectRef<engine::GameObject> root(library->root());
    ASSERT_TRUE(root);
    // The fixture's destructor disposes the container again, so Dispose has to bear a second call.
    container->Dispose();
    RunFrames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(sounds->Has(SoundType::Common::ButtonTap));
}

} // namespace
