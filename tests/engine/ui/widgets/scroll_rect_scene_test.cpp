#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using engine::input::InputEvents;
using engine::input::PointerPhase;

namespace {

// A 400 x 400 view at (100, 100) over a 400 x 1200 vertical list whose top starts at the view's top
// (content y -800 in the view: the list hides 800 units below the view).
// As on the platform, the pointer movement up to the drag threshold only starts a drag: a synthetic
// drag's first step does not move the content.
class ScrollRectTest : public testsupport::InputSceneFixture {
protected:
    ScrollRectTest() {
        auto& canvas = MakeCanvas("canvas");
        view = &MakeImage(canvas, "view", {100, 100, 400, 400});
        view->AddComponent<engine::RectMask2D>();
        auto& contentObject = MakeRect(*view, "content", {100, -700, 400, 1200});
        content = &dynamic_cast<RectTransform&>(contentObject.transform());
        buttonObject = &MakeImage(contentObject, "button", {150, 350, 300, 100});
        buttonObject->AddComponent<engine::Button>().onClick.Add([this] { ++clicks; }).Forget();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->setHorizontal(false);
        scroll->onValueChanged.Add([this](Vector2 p) { reported.push_back(p); }).Forget();
        RunFrames(1);
        reported.clear();
    }
    float Y() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    GameObject* buttonObject = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> reported;
    int clicks = 0;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(Y(), -800);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5); // the top
    // The content is no wider than the view: it shows its start.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);

    struct Case {
        float set, y;
    };
    for (const Case c : {Case{0, 0}, Case{1, -800}, Case{0.5f, -400}, Case{0.25f, -200}}) {
        scroll->setVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(Y(), c.y, 1e-3) << c.set;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.set, 1e-5);
    }
    RunFrames(1);
    ASSERT_EQ(reported.size(), 1u); // once per frame that moved
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-5);
    RunFrames(2);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setInertia(false);
    Drag({300, 200}, {300, 1400}, 4, 1); // up by 1200: more than the 800 hidden
    EXPECT_NEAR(Y(), 0, 1e-3);
    Drag({300, 300}, {300, 100}, 2, 1); // down by 100 (after the first step) from the bottom end
    EXPECT_NEAR(Y(), -100, 1e-3);
    Drag({300, 450}, {300, -750}, 4, 1); // down by 1200: back past the top
    EXPECT_NEAR(Y(), -800, 1e-3);
    RunSeconds(1);
    EXPECT_NEAR(Y(), -800, 1e-3);
}

TEST_F(ScrollRectTest, ElasticGivesWayPastTheEndAndSpringsBack) {
    scroll->setInertia(false);
    InputEvents::PushPointer(1, PointerPhase::Down, {300, 300});
    RunFrames(1);
    InputEvents::PushPointer(1, PointerPhase::Move, {300, 290}); // starts the drag
    RunFrames(1);
    InputEvents::PushPointer(1, PointerPhase::Move, {300, 90}); // 200 past the top
    RunFrames(1);
    // Rubber band: 200 of pull moves the content (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 units.
    const float pulled = (1 - 1 / (200 * 0.55f / 400 + 1)) * 400;
    EXPECT_NEAR(Y(), -800 - pulled, 0.01);
    RunFrames(10); // held: it stays
    EXPECT_NEAR(Y(), -800 - pulled, 0.01);

    InputEvents::PushPointer(1, PointerPhase::Up, {300, 90});
    float last = Y();
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        EXPECT_GE(Y(), last - 1e-3) << "frame " << frame; // only ever back towards the end
        last = Y();
    }
    EXPECT_NEAR(Y(), -800, 0.5);
    RunSeconds(1);
    EXPECT_NEAR(Y(), -800, 1e-3);
}

TEST_F(ScrollRectTest, InertiaGlidesAndSlowsDown) {
    // No ends to run into: the glide alone.
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->setVerticalNormalizedPosition(0.5f);
    // A flick up: 60 units a frame for 4 frames, then the finger lifts.
    Drag({300, 200}, {300, 440}, 4, 1);
    const float released = Y();
    EXPECT_GT(scroll->velocity().y, 0);
    std::vector<float> steps;
    for (int frame = 0; frame < 10; ++frame) {
        const float before = Y();
        RunFrames(1);
        steps.push_back(Y() - before);
    }
    EXPECT_GT(Y(), released);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i], steps[i - 1]) << i;
    // Each second keeps decelerationRate of the speed.
    const float v0 = scroll->velocity().y;
    RunSeconds(1);
    EXPECT_NEAR(scroll->velocity().y, v0 * 0.135f, v0 * 0.135f * 0.05f);

    scroll->StopMovement();
    const float stopped = Y();
    RunFrames(5);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWithTheFinger) {
    scroll->setVerticalNormalizedPosition(0.5f);
    scroll->setInertia(false);
    Drag({300, 200}, {300, 440}, 4, 1);
    const float released = Y();
    RunFrames(10);
    EXPECT_FLOAT_EQ(Y(), released);
    EXPECT_NEAR(released, -400 + 180, 1e-3);
}

TEST_F(ScrollRectTest, AButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
    TapObject(*buttonObject);
    EXPECT_EQ(clicks, 1);
    Drag({300, 400}, {300, 500}, 3, 1); // starts on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Y(), -800);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setScrollSensitivity(30);
    InputEvents::PushScroll({300, 300}, {0, -2}); // two steps down the list
    RunFrames(1);
    EXPECT_NEAR(Y(), -800 + 60, 1e-3);
    InputEvents::PushScroll({300, 300}, {0, 5}); // back up, clamped at the top
    RunFrames(1);
    EXPECT_NEAR(Y(), -800, 1e-3);
}

} // namespace
