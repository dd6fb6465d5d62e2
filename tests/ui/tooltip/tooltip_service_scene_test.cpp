/*
 * Shows tooltips on a canvas in a running scene and checks where the bubble goes and when it opens
 * and closes. Most tests build settings with At, pass them to Show and then run frames or seconds,
 * since delays, taps and animations advance with the scene. One service and one target are shared
 * within a test, so a further Show replaces the tooltip before it and At moves the target.
 */
#include <gtest/gtest.h>

#include "engine/input/SyntheticInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/input/InputSceneFixture.h"
#include "ui/tooltip/TooltipService.h"

namespace {

using ui::Anchor;
using ui::CloseCondition;

class TooltipServiceTest : public testsupport::InputSceneFixture {
protected:
    TooltipServiceTest() {
        auto& go = engine::GameObject::Create("Canvas");
        canvas = &go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasScaler>();
        tooltips.SetCanvas(canvas);
        target = &engine::MakeUiElement("Target", canvas->transform(), {0, 0}, {10, 10});
        // Both anchors at the bottom-left corner make the target's anchored position count from
        // there, as At expects.
        target->setAnchorMin({0, 0});
        target->setAnchorMax({0, 0});
        RunFrames(1);
    }
    // A tooltip pointing at a point of the canvas (origin bottom-left), shown without animation.
    ui::TooltipSettings At(float x, float y, Anchor preferred = Anchor::TopLeft) {
        // The settings hold a pointer to the shared target and not a position, so a later call of
        // At also moves the target of settings made earlier.
        target->setAnchoredPosition({x, y});
        ui::TooltipSettings settings;
        settings.target = target;
        settings.text = "Unlocks at level 5";
        settings.preferredAnchor = preferred;
        settings.isAnimated = false;
        return settings;
    }
    // The tests here use it just after a Show.
    engine::RectTransform& Bubble() { return *tooltips.Object()->tooltip; }

    ui::TooltipService tooltips;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(TooltipServiceTest, TheBubbleTakesTheFirstAnchorThatFitsInItsOrder) {
    // Worked for a width of 640: with the target at 300, TopLeft spans 220 to 860 and fits. At 600
    // it would reach 1160, past 1080, so TopCenter with 280 to 920 is taken. At 900 the centre
    // fails too, and TopRight spans 340 to 980. At 30 each of the three would start left of 0.
    struct Case {
        float x, y;
        Anchor preferred, expected;
    } cases[] = {
        // The bubble is 640 wide on a 1080 x 1920 canvas; the arrow sits 80 from a left or right end.
        {300, 960, Anchor::TopLeft, Anchor::TopLeft},
        // No room above: the top anchors fail, then BottomLeft.
        {300, 1900, Anchor::TopLeft, Anchor::BottomLeft},
        // Too little room on the right for a left arrow: the next anchor in order.
        {600, 960, Anchor::TopLeft, Anchor::TopCenter},
        {900, 960, Anchor::TopLeft, Anchor::TopRight},
        // A bottom anchor tries the others reversed: BottomRight, BottomLeft, TopRight (before TopCenter).
        {600, 20, Anchor::BottomCenter, Anchor::TopRight},
        // Fits nowhere: shown at the preferred anchor regardless.
        {30, 960, Anchor::TopLeft, Anchor::TopLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        tooltips.Show(At(c.x, c.y, c.preferred));
        RunFrames(1);
        EXPECT_EQ(tooltips.CurrentAnchor(), c.expected);
        const auto size = Bubble().sizeDelta();
        const auto expected = tooltips.AnchorPosition(c.expected, size);
        // Takes the pivot's share of the size off the position to get the bubble's bottom-left
        // corner, the form in which AnchorPosition answers. With a pivot of 0.5, a width of 640
        // takes off 320.
        const auto corner = Bubble().anchoredPosition() - engine::Vector2{size.x * Bubble().pivot().x,
                                                                         size.y * Bubble().pivot().y};
        EXPECT_NEAR(corner.x, expected.x, 0.5f);
        EXPECT_NEAR(corner.y, expected.y, 0.5f);
        // A top anchor puts the bubble above its target, so the arrow that shows is the one
        // pointing down.
        const bool top = ui::IsTopAnchor(c.expected);
        EXPECT_EQ(tooltips.Object()->downArrow->gameObject().activeSelf(), top);
        EXPECT_EQ(tooltips.Object()->upArrow->gameObject().activeSelf(), !top);
    }
    // The arrow sits over the target: left anchors near the bubble's left end.
    tooltips.Show(At(300, 960));
    RunFrames(1);
    // The arrow's position counts from the bubble's middle: an offset of 80 in a width of 640
    // gives 80 - 320 = -240.
    EXPECT_FLOAT_EQ(tooltips.Object()->downArrow->anchoredPosition().x,
                    ui::TooltipService::ArrowOffsetX - Bubble().sizeDelta().x / 2);
}

TEST_F(TooltipServiceTest, AnAutoCloseDelayClosesItAndAZeroOrNegativeOneNever) {
    for (const float delay : {0.0f, -1.0f}) {
        auto settings = At(540, 960);
        settings.autoCloseDelay = delay;
        tooltips.Show(settings);
        RunSeconds(3);
        EXPECT_TRUE(tooltips.IsShowing()) << delay;
    }
    auto settings = At(540, 960);
    settings.autoCloseDelay = 0.5f;
    tooltips.Show(settings);
    // Stops 0.1 seconds short of the delay; the next step ends 0.1 seconds past it, which leaves
    // room for the length of a frame.
    RunSeconds(0.4);
    EXPECT_TRUE(tooltips.IsShowing());
    RunSeconds(0.2);
    EXPECT_FALSE(tooltips.IsShowing());
}

TEST_F(TooltipServiceTest, ASecondShowReplacesTheFirstAndItsWaitsEnd) {
    auto first = At(540, 960);
    first.autoCloseDelay = 1.0f;
    first.text = "first";
    tooltips.Show(first);
    RunSeconds(0.5);
    auto second = At(540, 960);
    second.text = "second";
    tooltips.Show(second);
    EXPECT_EQ(tooltips.CurrentText(), "second");
    // The first delay would have ended one second after its Show. Half a second had passed at the
    // second Show, so this runs to 1.5 and well past that moment.
    RunSeconds(1.0);
    EXPECT_TRUE(tooltips.IsShowing()) << "the first tooltip's delay went with it";
}

TEST_F(TooltipServiceTest, ATapDuringTheStartDelayOnlyClosesATooltipWithoutBlocker) {
    for (const auto condition : {CloseCondition::ClickAnywhere, CloseCondition::NoBlocker}) {
        SCOPED_TRACE(static_cast<int>(condition));
        auto settings = At(540, 960);
        settings.closeCondition = condition;
        // Long enough for the whole tap to fall inside the wait.
        settings.startDelay = 1.0f;
        tooltips.Show(settings);
        // Runs as many frames as the tap takes. The point lies well away from the target at 540,
        // 960.
        RunFrames(engine::input::SyntheticInput::TapScreen({100, 100}));
        // Demands that the ClickAnywhere tooltip is still waiting to open; for NoBlocker nothing
        // is claimed until the delay is over.
        EXPECT_TRUE(tooltips.IsOpening() || condition == CloseCondition::NoBlocker);
        // Passes the end of the start delay, so a tooltip that the tap did not cancel is on screen
        // by now.
        RunSeconds(1.2);
        EXPECT_EQ(tooltips.IsShowing(), condition == CloseCondition::ClickAnywhere);
    }
    // Once shown, a tap anywhere closes the ClickAnywhere one through its front button.
    RunFrames(engine::input::SyntheticInput::TapScreen({100, 100}));
    RunFrames(2);
    EXPECT_FALSE(tooltips.IsShowing());
}

TEST_F(TooltipServiceTest, OnlyTheScaleAnimationRunsWhenOnlyItIsOnAndAlphaJumpsToOne) {
    auto settings = At(540, 960);
    settings.isAnimated = true;
    // The scale animation is the one switched on, so after a frame the alpha is already at its end
    // value while the scale is still growing.
    settings.scaleAnim = true;
    tooltips.Show(settings);
    RunFrames(1);
    EXPECT_FLOAT_EQ(tooltips.Object()->canvasGroup->alpha(), 1.0f);
    EXPECT_LT(Bubble().localScale().x, 1.0f);
    EXPECT_TRUE(tooltips.IsOpening());
    // This close is dropped and not kept for later: half a second on, the bubble is at full scale
    // and still showing.
    tooltips.Close();
    RunSeconds(0.5);
    EXPECT_TRUE(tooltips.IsShowing()) << "a close while opening is ignored";
    EXPECT_NEAR(Bubble().localScale().x, 1.0f, 1e-4);
    tooltips.Close();
    // Closing starts at once but is animated as well, so the tooltip is gone after some more time
    // and not right after the call.
    EXPECT_TRUE(tooltips.IsClosing());
    RunSeconds(0.5);
    EXPECT_FALSE(tooltips.IsShowing());
}

TEST_F(TooltipServiceTest, DisposeTakesItsOwnTooltipObjectAway) {
    // This service is given no canvas and its settings no target, so it has to provide a canvas of
    // its own.
    ui::TooltipService own;
    ui::TooltipSettings settings;
    settings.text = "Hi";
    own.Show(settings);
    own.Dispose();
    EXPECT_FALSE(own.IsShowing());
    // The fixture's service shows nothing in this test, so a tooltip object found here could just
    // be the one made above. The argument includes inactive objects, so one that was merely hidden
    // would be found too.
    EXPECT_EQ(engine::Object::FindObjectOfType<ui::TooltipObject>(true), nullptr) << "the own canvas's one is gone";
}

} // namespace
