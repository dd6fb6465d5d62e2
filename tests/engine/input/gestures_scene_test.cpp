/*
 * Feeds raw pointer events into the input queue, runs frames, and checks what comes out as
 * fingers: down, up and tap notifications, per-frame movement, and the sets that filters select.
 * Pushed events take effect when a frame runs, so each push is followed by a run before anything
 * is read. The finger list describes the latest frame, which makes the number of frames between
 * steps part of what is tested. The last test adds a canvas to see how fingers that start over the
 * UI are treated.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "engine/input/FingerFilter.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/input/TouchInput.h"

using engine::Vector2;
using engine::input::Finger;
using engine::input::FingerFilter;
using engine::input::Gesture;
using engine::input::InputEvents;
using engine::input::PointerPhase;
using engine::input::TouchInput;

namespace {

class GesturesTest : public testsupport::InputSceneFixture {
protected:
    // The handlers store the finger index, so a list such as {0, 1, 2} shows both which fingers
    // reported and in what order. They capture this, and the subscriptions are members so that
    // they end with the fixture.
    GesturesTest() {
        downId = TouchInput::OnFingerDown().Add([this](const Finger& f) { downs.push_back(f.index); });
        upId = TouchInput::OnFingerUp().Add([this](const Finger& f) { ups.push_back(f.index); });
        tapId = TouchInput::OnFingerTap().Add([this](const Finger& f) { taps.push_back(f.index); });
    }
    std::vector<int> downs, ups, taps;
    core::Subscription downId, upId, tapId; // ended first, before the lists they fill
};

TEST_F(GesturesTest, AQuickStillLiftIsATapASlowOrMovedOneIsNot) {
    TapScreen({100, 100}, 0);
    EXPECT_EQ(downs, (std::vector<int>{0}));
    EXPECT_EQ(ups, (std::vector<int>{0}));
    EXPECT_EQ(taps, (std::vector<int>{0}));

    // Held for half a second.
    taps.clear();
    // A new finger id keeps this press apart from the tap above. Its lift still raises an up,
    // which is why ups holds 1 at the end.
    InputEvents::PushPointer(1, PointerPhase::Down, {100, 100});
    RunSeconds(0.5);
    InputEvents::PushPointer(1, PointerPhase::Up, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(taps.empty());

    // Swiped 200 pixels (the threshold is 40 at 160 dpi).
    Drag({100, 100}, {300, 100}, 2, 2);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(ups, (std::vector<int>{0, 1, 2}));
}

TEST_F(GesturesTest, FingersCarryTheirFrameMovementAndLiftedOnesStayForOneFrame) {
    InputEvents::PushPointer(0, PointerPhase::Down, {100, 100});
    InputEvents::PushPointer(1, PointerPhase::Down, {500, 500});
    RunFrames(1);
    ASSERT_EQ(TouchInput::Fingers().size(), 2u);
    // The down flag belongs to the frame of the press; one frame later it is false although the
    // finger is still held.
    EXPECT_TRUE(TouchInput::Fingers()[0].down);

    InputEvents::PushPointer(0, PointerPhase::Move, {110, 130});
    InputEvents::PushPointer(0, PointerPhase::Move, {120, 160}); // two moves in one frame add up
    InputEvents::PushPointer(1, PointerPhase::Move, {520, 500});
    RunFrames(1);
    FingerFilter all;
    auto fingers = all.UpdateAndGetFingers();
    ASSERT_EQ(fingers.size(), 2u);
    // Measured from the last frame's position, (100, 100) to (120, 160), not from the last of the
    // two moves.
    EXPECT_EQ(fingers[0].screenDelta(), Vector2(20, 60));
    EXPECT_FALSE(fingers[0].down);
    // The mean over the fingers: (20, 60) and (20, 0) give (20, 30). The centre is likewise the
    // mean of (120, 160) and (520, 500).
    EXPECT_EQ(Gesture::GetScreenDelta(fingers), Vector2(20, 30));
    EXPECT_EQ(Gesture::GetScreenCenter(fingers), Vector2(320, 330));

    // A frame without movement has no delta.
    RunFrames(1);
    EXPECT_EQ(Gesture::GetScreenDelta(all.UpdateAndGetFingers()), Vector2(0, 0));

    InputEvents::PushPointer(0, PointerPhase::Up, {120, 160});
    RunFrames(1);
    fingers = all.UpdateAndGetFingers();
    // The lifted finger is still listed in the frame of its release, so code that polls can see
    // the up flag. Passing true leaves it out, and the next frame drops it for good.
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_TRUE(fingers[0].up);
    EXPECT_EQ(all.UpdateAndGetFingers(true).size(), 1u);
    RunFrames(1);
    EXPECT_EQ(all.UpdateAndGetFingers().size(), 1u);
    // An empty set gives a zero delta, so no count check is needed before asking.
    EXPECT_EQ(Gesture::GetScreenDelta({}), Vector2(0, 0));
}

TEST_F(GesturesTest, ManualFilterAndRequiredCount) {
    InputEvents::PushPointer(0, PointerPhase::Down, {100, 100});
    InputEvents::PushPointer(3, PointerPhase::Down, {200, 100});
    RunFrames(1);
    FingerFilter manual;
    // In this mode a finger has to be added by its index to be returned; finger 0 is down as well
    // but stays out.
    manual.filter = FingerFilter::FilterType::ManuallyAddedFingers;
    manual.AddFinger(3);
    auto fingers = manual.UpdateAndGetFingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_EQ(fingers[0].index, 3);

    FingerFilter pinch;
    // With two fingers down, a required count of three yields an empty list and not a partial one.
    pinch.requiredFingerCount = 3;
    EXPECT_TRUE(pinch.UpdateAndGetFingers().empty());
    pinch.requiredFingerCount = 2;
    EXPECT_EQ(pinch.UpdateAndGetFingers().size(), 2u);
}

TEST_F(GesturesTest, HoverIsNoFingerButThePressedMouseIs) {
    // A move without a press updates the pointer but creates no finger and raises no down.
    InputEvents::PushPointer(0, PointerPhase::Move, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(TouchInput::Fingers().empty());
    EXPECT_TRUE(downs.empty());
    InputEvents::PushPointer(0, PointerPhase::Down, {100, 100});
    RunFrames(1);
    EXPECT_EQ(TouchInput::Fingers().size(), 1u);
}

} // namespace

namespace {

class GestureFilterTest : public testsupport::InputSceneFixture {};

TEST_F(GestureFilterTest, FingersThatBeganOverTheUiAreIgnoredUntilTheFilterAllowsThem) {
    auto& canvas = MakeCanvas("canvas");
    MakeImage(canvas, "button", {0, 0, 1080, 300});
    // One frame with the canvas in place before the presses, whose starting points decide how the
    // filter treats them.
    RunFrames(1);

    InputEvents::PushPointer(0, PointerPhase::Down, {500, 100});  // on the button
    InputEvents::PushPointer(1, PointerPhase::Down, {500, 1000}); // on the board
    RunFrames(1);
    InputEvents::PushPointer(0, PointerPhase::Move, {500, 160});
    InputEvents::PushPointer(1, PointerPhase::Move, {500, 200}); // dragged onto the button: still counts
    RunFrames(1);

    FingerFilter board; // ignores fingers that began over the UI by default
    auto fingers = board.UpdateAndGetFingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_EQ(fingers[0].index, 1);
    // This flag follows the current position: the finger began at y 1000, above the 300-pixel
    // button, and is now at y 200 on it. The filter goes by where the finger began, so it is still
    // returned.
    EXPECT_TRUE(fingers[0].isOverGui);
    EXPECT_EQ(Gesture::GetScreenDelta(fingers), Vector2(0, -800));

    board.ignoreStartedOverGui = false; // e.g. once a popup covers the board
    fingers = board.UpdateAndGetFingers();
    ASSERT_EQ(fingers.size(), 2u);
    // Finger 0 moved by 60 and finger 1 by -800, so the mean is -740 / 2 = -370.
    EXPECT_EQ(Gesture::GetScreenDelta(fingers), Vector2(0, -370));
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
}

} // namespace
