/*
 * Plays finger and mouse gestures over a list holding two buttons and compares the order of
 * callbacks written to one shared log. The buttons handle presses and clicks, while drags started
 * on them go to the list behind them, so the tests show how a gesture moves from one to the other.
 * Events are queued by the helpers and dispatched when a frame runs; several pushed before one run
 * are handled together. Pointer 0 acts as the mouse, which can hover, and the other ids as
 * fingers, which are over something just while pressed.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/input/PointerProbe.h"

using engine::GameObject;
using engine::Vector2;
using engine::input::InputEvents;
using engine::input::PointerPhase;
using testsupport::DragProbe;
using testsupport::PointerLog;
using testsupport::PointerProbe;

namespace {

class PointerTest : public testsupport::InputSceneFixture {
protected:
    // Button a covers x 100 to 300 and b covers x 400 to 600, both y 100 to 300, inside a list up
    // to y 1000. One frame runs before the log is cleared, so each test starts with an empty log.
    PointerTest() {
        auto& canvas = MakeCanvas("canvas");
        // A drag surface (a list) holding two buttons side by side.
        list = &MakeImage(canvas, "list", {0, 0, 1080, 1000});
        listProbe = &list->AddComponent<DragProbe>(log, "list");
        a = &MakeImage(*list, "a", {100, 100, 200, 200});
        a->AddComponent<PointerProbe>(log, "a");
        b = &MakeImage(*list, "b", {400, 100, 200, 200});
        b->AddComponent<PointerProbe>(log, "b");
        RunFrames(1);
        log->clear();
    }
    // The default id is a finger; tests that need hovering pass 0.
    void Down(Vector2 p, int id = 1) { InputEvents::PushPointer(id, PointerPhase::Down, p); }
    void Move(Vector2 p, int id = 1) { InputEvents::PushPointer(id, PointerPhase::Move, p); }
    void Up(Vector2 p, int id = 1) { InputEvents::PushPointer(id, PointerPhase::Up, p); }

    std::shared_ptr<PointerLog> log = std::make_shared<PointerLog>();
    GameObject* list = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    DragProbe* listProbe = nullptr;
};

TEST_F(PointerTest, MovingPastTheThresholdBeforeTheLiftIsADragNotAClick) {
    Down({150, 150});
    RunFrames(1);
    Up({160, 155}); // 11 pixels away: the last stretch of movement begins the drag
    RunFrames(1);
    // A finger enters on down and leaves on up; the list under both buttons is entered too.
    EXPECT_EQ(*log, (PointerLog{"a.Enter", "list.Enter", "a.Down", "list.InitDrag", "list.BeginDrag", "a.Up",
                                "list.Drag", "list.EndDrag", "a.Exit", "list.Exit"}));
}

TEST_F(PointerTest, AStillTapClicksAndUpElsewhereDoesNot) {
    Down({150, 150});
    RunFrames(1);
    // About 7 pixels from the press, under the threshold of 10, so no drag begins.
    Up({155, 155});
    RunFrames(1);
    EXPECT_EQ(*log, (PointerLog{"a.Enter", "list.Enter", "a.Down", "list.InitDrag", "a.Up", "a.Click",
                                "a.Exit", "list.Exit"}));

    // Down on a, up on b: a gets its up, nobody a click.
    log->clear();
    Down({150, 150});
    RunFrames(1);
    Up({450, 150});
    RunFrames(1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Up"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Click"), 0);
    EXPECT_EQ(std::count(log->begin(), log->end(), "b.Click"), 0);
}

TEST_F(PointerTest, DragEventsComeInOrderAndTheButtonIsReleasedWhenTheDragBegins) {
    // The steps reach y 250, 350 and 450. The first passes the threshold while still over a, which
    // ends at y 300, so a.Exit comes with the second.
    Drag({150, 150}, {150, 450}, 3, 1); // a finger, 100 pixels a frame
    const PointerLog expected{"a.Enter",        "list.Enter", "a.Down",       "list.InitDrag",
                              "list.BeginDrag", "a.Up",       "list.Drag",    "a.Exit",
                              "list.Drag",      "list.Drag",  "list.EndDrag", "list.Exit"};
    EXPECT_EQ(*log, expected);
    // The position when the drag began, already 100 pixels on from the press at (150, 150).
    EXPECT_EQ(listProbe->beginPosition, Vector2(150, 250));
    EXPECT_EQ(listProbe->lastDelta, Vector2(0, 100));
}

TEST_F(PointerTest, SmallMovesBelowTheThresholdStillClick) {
    // Ends about 8.6 pixels from the start, just under the threshold.
    Drag({150, 150}, {155, 157}, 3);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Click"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "list.BeginDrag"), 0);
}

TEST_F(PointerTest, TheThresholdScalesWithTheScreensDpi) {
    engine::Screen::SetDpi(480);
    // Ten pixels at 160 dpi become 10 * 480 / 160 = 30, so the 25-pixel move below still clicks. A
    // value set by hand is returned as it is, without scaling.
    EXPECT_EQ(events.pixelDragThreshold(), 30);
    Drag({150, 150}, {150, 175}, 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Click"), 1);
    events.setPixelDragThreshold(5);
    EXPECT_EQ(events.pixelDragThreshold(), 5);
}

TEST_F(PointerTest, QuickSecondTapsCountClicks) {
    auto* probe = a->GetComponent<PointerProbe>();
    TapScreen({150, 150});
    EXPECT_EQ(probe->lastClickCount, 1);
    TapScreen({150, 150});
    EXPECT_EQ(probe->lastClickCount, 2);
    // The half-second pause ends the run of clicks, so the next tap counts as 1 again.
    RunSeconds(0.5);
    TapScreen({150, 150});
    EXPECT_EQ(probe->lastClickCount, 1);
}

TEST_F(PointerTest, TheMouseHoversAndLeavesOnlyWhenItMovesAway) {
    Move({150, 150}, 0);
    RunFrames(1);
    Move({450, 150}, 0); // from a to b: the list stays entered
    RunFrames(1);
    EXPECT_EQ(*log, (PointerLog{"a.Enter", "list.Enter", "a.Exit", "b.Enter"}));
    log->clear();
    TapScreen({450, 150}, 0);
    // No Enter, as the mouse was already there, and no Exit, as it stays after the release. A
    // finger would log both.
    EXPECT_EQ(*log, (PointerLog{"b.Down", "list.InitDrag", "b.Up", "b.Click"}));
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    // Above the list's top edge at y 1000, where the canvas has nothing to hit.
    Move({900, 1500}, 0);
    RunFrames(1);
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
}

TEST_F(PointerTest, TwoFingersPressTwoButtonsAtOnce) {
    Down({150, 150}, 1);
    Down({450, 150}, 2);
    // Both presses arrive in one frame and must be tracked by pointer id, or one would replace the
    // other.
    RunFrames(1);
    Up({150, 150}, 1);
    Up({450, 150}, 2);
    RunFrames(1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Click"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "b.Click"), 1);
}

TEST_F(PointerTest, ACancelledTouchEndsWithoutAClick) {
    Down({150, 150});
    RunFrames(1);
    // The button is told of the release so it does not stay pressed, but gets no click although
    // the position never changed.
    InputEvents::PushPointer(1, PointerPhase::Cancel, {150, 150});
    RunFrames(1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Up"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "a.Click"), 0);
}

TEST_F(PointerTest, AnObjectDestroyedWhilePressedGetsNothingMore) {
    Down({150, 150});
    RunFrames(1);
    engine::Object::Destroy(*a);
    RunFrames(1);
    // Drops whatever was logged up to the destruction; the check is about the lift that follows.
    log->clear();
    Up({150, 150});
    RunFrames(1);
    for (const auto& line : *log)
        EXPECT_FALSE(line.starts_with("a.")) << line;
}

TEST_F(PointerTest, SeveralMovesInOneFrameMakeOneDragStepWithTheirWholeDelta) {
    Down({150, 150});
    RunFrames(1);
    Move({150, 200});
    RunFrames(1); // begins the drag
    log->clear();
    Move({150, 230});
    Move({170, 260});
    RunFrames(1);
    EXPECT_EQ(*log, (PointerLog{"list.Drag"}));
    // From (150, 200), where the previous frame ended, to (170, 260).
    EXPECT_EQ(listProbe->lastDelta, Vector2(20, 60));
}

} // namespace
