// The pointer hand: settings kept in the save file, shown on a press and faded after the release,
// following the pointer within the screen's corner points; its panel options without an overlay.
#include <memory>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "debug/finger/DebugOptionsFingerController.h"
#include "debug/finger/FingerController.h"
#include "debug/finger/FingerOverlay.h"
#include "debug/options/DebugOptionRegistry.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/files/Paths.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "foundation/save/SaveService.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::input::InputEvents;
using engine::input::PointerPhase;

// Tests build the overlay when they need it, so the first one can run without any. The event
// system carries the pushed pointer input to the hand.
class FingerControllerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override { engine::Paths::SetPersistentDataPath(folder.path()); }

    debug::FingerController& Overlay() {
        auto& root = engine::GameObject::Create("Tools");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        auto& finger = debug::BuildFingerOverlay(root.transform(), 100);
        // The save service is handed over before the first frame runs, since the finger keeps its
        // settings there.
        finger.Construct(save);
        RunFrames(1);
        return finger;
    }

    test::TempFolder folder;
    engine::input::EventSystem events{world};
    std::shared_ptr<foundation::SaveService> save = std::make_shared<foundation::SaveService>();
};

TEST_F(FingerControllerTest, WithoutAnOverlayTheOptionsReadTheirDefaultsAndOnlyActivatingComplains) {
    debug::DebugOptionRegistry registry;
    registry.Add(std::make_shared<debug::DebugOptionsFingerController>());
    EXPECT_FALSE(registry.Find("FingerController", "IsHandActive")->getFlag());
    EXPECT_DOUBLE_EQ(registry.Find("FingerController", "Scale")->getNumber(), 1.0);
    EXPECT_EQ(registry.Find("FingerController", "ImageIndex")->getInteger(), 0);
    std::vector<std::string> errors;
    // The hook writes into a local list by reference. It is removed before the assertions, because
    // a failed ASSERT would leave the test early with the hook still pointing at a dead list.
    const int hook = core::Log::AddHook([&](core::LogSeverity s, std::string_view line) {
        if (s == core::LogSeverity::Error) errors.emplace_back(line);
    });
    EXPECT_TRUE(registry.SetFlag("FingerController", "IsHandActive", true));
    EXPECT_TRUE(registry.SetNumber("FingerController", "Scale", 2));
    core::Log::RemoveHook(hook);
    // Activating is the one write that logs an error; the scale write is accepted in silence.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't find FingerController instance in the scene!"), std::string::npos);
}

TEST_F(FingerControllerTest, SettingsLiveInTheSaveFileAndTheImageIndexWrapsAround) {
    auto& finger = Overlay();
    auto texture = engine::Texture2D::Create(8, 8);
    finger.handSprites.push_back(engine::Sprite::Create(texture)); // three pictures
    // The index is taken modulo the number of pictures: 7 with three pictures gives 1, and the
    // wrapped value is what gets saved.
    finger.SetImageIndex(7);
    EXPECT_EQ(finger.ImageIndex(), 1);
    // The default of -1 is no valid index, so a missing key could not pass for a stored one.
    EXPECT_EQ(save->Get<std::int32_t>("Korvel.FingerController.ImageIndex", -1), 1);
    finger.SetScale(1.5f);
    EXPECT_FLOAT_EQ(save->Get<float>("Korvel.FingerController.Scale", 0), 1.5f);
    // The scale reaches the picture at once, without a frame in between.
    EXPECT_FLOAT_EQ(finger.handImage->transform().localScale().x, 1.5f);
    EXPECT_FALSE(finger.GetComponent<engine::Canvas>()->enabled()); // not active
    finger.SetIsActive(true);
    EXPECT_TRUE(finger.GetComponent<engine::Canvas>()->enabled());
}

TEST_F(FingerControllerTest, TheHandShowsOnAPressFollowsWhileHeldAndFadesAfterTheRelease) {
    auto& finger = Overlay();
    finger.SetIsActive(true);
    // Active alone does not show the hand; it stays clear until a press.
    EXPECT_FLOAT_EQ(finger.handImage->alpha(), 0.0f);
    InputEvents::PushPointer(0, PointerPhase::Down, {200, 300});
    // Enough frames for the fade-in to finish, so the full values can be compared exactly. The
    // shadow ends at a quarter of the hand's strength.
    RunFrames(30);
    EXPECT_FLOAT_EQ(finger.handImage->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(finger.shadowImage->alpha(), 0.25f);
    // A copy of the position, to compare with the one after the move.
    const auto at = finger.handImage->transform().position();
    InputEvents::PushPointer(0, PointerPhase::Move, {400, 500});
    RunFrames(1);
    EXPECT_NE(finger.handImage->transform().position().x, at.x);
    InputEvents::PushPointer(0, PointerPhase::Up, {400, 500});
    // The release starts a fade as well, so the hand is checked after it has had time to end.
    RunFrames(40);
    EXPECT_FLOAT_EQ(finger.handImage->alpha(), 0.0f);
}

TEST_F(FingerControllerTest, APointerOutsideTheScreenPinsTheHandToTheNearestEdge) {
    auto& finger = Overlay();
    finger.SetIsActive(true);
    // No press is sent in this test, so the hand would otherwise stay hidden.
    finger.SetIsAlwaysActive(true);
    // The axes are limited separately: -500 is too far left and takes x from the bottom-left
    // point, while 99999 is too high and takes y from the top-right one.
    InputEvents::PushPointer(0, PointerPhase::Move, {-500, 99999});
    RunFrames(1);
    const auto pinned = finger.handImage->transform().position();
    EXPECT_FLOAT_EQ(pinned.x, finger.screenPosBottomLeft->position().x);
    EXPECT_FLOAT_EQ(pinned.y, finger.screenPosTopRight->position().y);
    EXPECT_FLOAT_EQ(finger.handImage->alpha(), 1.0f); // always shown
}

} // namespace
