/*
 * Checks which object a screen point hits and which component then gets the click. Some tests ask
 * the event system directly for the hit at a point; others tap and read the clicks from probes or
 * button counters. Between them they cover draw order, objects that let a tap through, canvas
 * groups, masks, the search up the parents for a handler, and a canvas drawn by a camera. A hit
 * and a click are separate matters: an object can take the hit and still leave the click to a
 * parent or to nobody.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/input/PointerProbe.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/widgets/Button.h"

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::Vector2;
using testsupport::PointerLog;
using testsupport::PointerProbe;

namespace {

class RaycastTest : public testsupport::InputSceneFixture {
protected:
    // An image with a probe that logs under the image's name.
    GameObject& Target(GameObject& parent, const std::string& name, Rect r) {
        // The image makes the object something a ray can hit; the probe alone would not.
        auto& go = MakeImage(parent, name, r);
        go.AddComponent<PointerProbe>(log, name);
        return go;
    }
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        // Keeps the order of the log and leaves out enter, down and up lines, so tests need not
        // list them.
        for (const auto& line : *log)
            if (line.ends_with(".Click")) out.push_back(line);
        return out;
    }
    std::string TopAt(Vector2 p) const {
        auto hit = events.Raycast(p);
        // Naming the empty result lets a miss be compared like any other answer.
        return hit.isValid() ? hit.gameObject->name() : std::string("(none)");
    }
    std::shared_ptr<PointerLog> log = std::make_shared<PointerLog>();
};

TEST_F(RaycastTest, TheTopMostGraphicTakesTheTapAcrossCanvasesBySortingOrder) {
    // Made first, drawn last: the higher sorting order is on top whatever the creation order.
    auto& front = MakeCanvas("front", 5);
    auto& back = MakeCanvas("back", 1);
    Target(front, "frontImage", {100, 100, 200, 200});
    Target(back, "backImage", {100, 100, 400, 400});
    // Within one canvas the later sibling is on top.
    Target(back, "backLater", {350, 350, 100, 100});
    RunFrames(1);

    // At (150, 150) both canvases have an image and order 5 beats 1. At (400, 400) the two back
    // images overlap. At (320, 150) the front image has ended at x 300.
    EXPECT_EQ(TopAt({150, 150}), "frontImage");
    EXPECT_EQ(TopAt({400, 400}), "backLater");
    EXPECT_EQ(TopAt({320, 150}), "backImage");
    EXPECT_EQ(TopAt({900, 900}), "(none)");
    // Returns what lies under the point, nearest first; the tap below goes to the first entry
    // alone.
    auto all = events.RaycastAll({150, 150});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_GT(all[0].depth, all[1].depth);
    EXPECT_EQ(all[0].sortingOrder, 5);

    TapScreen({150, 150});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"frontImage.Click"}));

    // Raising the back canvas puts it on top.
    back.GetComponent<engine::Canvas>()->setSortingOrder(9);
    // No frame runs after the change, so the new order has to count for the very next raycast.
    EXPECT_EQ(TopAt({150, 150}), "backImage");
}

TEST_F(RaycastTest, WhatLetsATapThroughAndWhatDoesNot) {
    auto& canvas = MakeCanvas("canvas");
    Target(canvas, "below", {0, 0, 1080, 1920});
    auto& cover = Target(canvas, "cover", {100, 100, 200, 200});
    RunFrames(1);
    ASSERT_EQ(TopAt({150, 150}), "cover");

    // Each case changes one thing and takes it back, so the cases do not depend on their order.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        std::string top;
    };
    auto* image = cover.GetComponent<Image>();
    const Case cases[] = {
        {"raycastTarget off", [&] { image->setRaycastTarget(false); }, [&] { image->setRaycastTarget(true); },
         "below"},
        {"graphic disabled", [&] { image->setEnabled(false); }, [&] { image->setEnabled(true); }, "below"},
        {"object inactive", [&] { cover.SetActive(false); }, [&] { cover.SetActive(true); }, "below"},
        {"invisible but a target", [&] { image->setAlpha(0); }, [&] { image->setAlpha(1); }, "cover"},
    };
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(TopAt({150, 150}), c.top) << c.what;
        c.undo();
        // Confirms that the undo worked; otherwise a leftover change could make the next case pass
        // by accident.
        EXPECT_EQ(TopAt({150, 150}), "cover") << c.what;
    }

    log->clear();
    image->setRaycastTarget(false);
    TapScreen({150, 150});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"below.Click"}));
}

TEST_F(RaycastTest, CanvasGroupsBlockRaycastsOrInteractionSeparately) {
    auto& canvas = MakeCanvas("canvas");
    auto& lower = MakeImage(canvas, "lower", {0, 0, 1080, 1920});
    int lowerClicks = 0;
    // The handler stays subscribed after this statement and writes to a local by reference, so no
    // tap may follow the end of the test body. The full-screen button counts the taps that get
    // through.
    lower.AddComponent<Button>().onClick.Add([&] { ++lowerClicks; }).Forget();
    // The panel has no graphic of its own, so it carries the group without being a target itself.
    auto& panel = MakeRect(canvas, "panel", {100, 100, 400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& buttonObject = MakeImage(panel, "button", {150, 150, 100, 100});
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick.Add([&] { ++clicks; }).Forget();
    RunFrames(1);

    TapScreen({200, 200});
    EXPECT_EQ(clicks, 1);

    // Not interactable: the button is still hit (and hides what is below) but does not click.
    group.setInteractable(false);
    TapScreen({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // The blocked button still counts as UI under the pointer, so a tap on it is not mistaken for
    // one on the scene.
    EXPECT_TRUE(events.IsPointerOverGameObject());

    // Not blocking raycasts: the tap goes through to what is below.
    group.setInteractable(true);
    // This affects the whole subtree: the button inside the panel can no longer be hit, and the
    // tap reaches the lower button.
    group.setBlocksRaycasts(false);
    TapScreen({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lowerClicks, 1);

    // A nested group that ignores its parents decides for itself.
    auto& inner = buttonObject.AddComponent<CanvasGroup>();
    // The outer group still lets rays through; the inner one blocks them again for the button
    // alone.
    inner.setIgnoreParentGroups(true);
    TapScreen({200, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(RaycastTest, AMaskClipsTheHitArea) {
    auto& canvas = MakeCanvas("canvas");
    Target(canvas, "below", {0, 0, 1080, 1920});
    auto& viewport = MakeImage(canvas, "viewport", {100, 100, 200, 200});
    // The viewport itself must not take hits, so that a result can only be the child or what lies
    // below.
    viewport.GetComponent<Image>()->setRaycastTarget(false);
    viewport.AddComponent<engine::RectMask2D>();
    Target(viewport, "child", {150, 150, 400, 100}); // reaches past the viewport's right edge
    RunFrames(1);

    EXPECT_EQ(TopAt({200, 200}), "child");
    // The child reaches from x 150 to 550, but the viewport ends at x 300, so x 400 is inside the
    // child and outside the visible part.
    EXPECT_EQ(TopAt({400, 200}), "below");
}

TEST_F(RaycastTest, HandlersRunOnTheNearestAncestorThatHasThem) {
    auto& canvas = MakeCanvas("canvas");
    auto& parent = MakeImage(canvas, "parent", {100, 100, 300, 300});
    parent.AddComponent<PointerProbe>(log, "parent");
    auto& child = MakeImage(parent, "child", {150, 150, 100, 100}); // no handlers of its own
    RunFrames(1);

    TapScreen({200, 200});
    // The child's image takes the hit, and the click climbs to the first object with a handler for
    // it.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"parent.Click"}));

    // A disabled handler does not count: the call goes further up.
    auto& grand = canvas;
    grand.AddComponent<PointerProbe>(log, "canvas");
    // Without its handler the parent is passed over, and the canvas object, which has no image,
    // gets the click by the same climb.
    parent.GetComponent<PointerProbe>()->setEnabled(false);
    log->clear();
    TapScreen({200, 200});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"canvas.Click"}));
    (void)child;
}

TEST_F(RaycastTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : engine::Component, engine::input::IPointerClickHandler {
        void OnPointerClick(engine::input::PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    auto& canvas = MakeCanvas("canvas");
    auto& target = MakeImage(canvas, "target", {100, 100, 100, 100});
    // Added before the probe on the same object, so an exception that stopped the calls would
    // leave the probe's click missing.
    target.AddComponent<Thrower>();
    target.AddComponent<PointerProbe>(log, "target");
    RunFrames(1);
    // Starts after the setup and before the tap, so it covers the frames in which the handler
    // throws.
    core::LogCapture capture;
    TapScreen({150, 150});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"target.Click"}));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "boom"));
}

TEST_F(RaycastTest, ACameraCanvasIsHitThroughItsCamera) {
    auto& cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(5);
    // Away from the origin on purpose: a hit test that ignored the camera's position would miss
    // the target.
    cameraObject.transform().setLocalPosition({3, 2, -10});
    auto& canvasObject = MakeCanvas("cameraCanvas");
    auto& canvas = *canvasObject.GetComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // The camera is set before the element is made and the frame is run, so the layout is done
    // against it.
    canvas.setWorldCamera(&camera);
    auto& target = Target(canvasObject, "target", {100, 100, 200, 200});
    RunFrames(1);

    // The tap lands at the element's screen centre however the canvas sits in the world.
    const auto centre = engine::input::SyntheticInput::ScreenCenterOf(target);
    // The centre is optional and is read below, so the test stops here when there is none.
    ASSERT_TRUE(centre);
    // The element starts at 100 and is 200 wide, so its centre is 100 + 200 / 2 = 200. Half a
    // pixel is allowed for rounding on the way through the camera.
    EXPECT_NEAR(centre->x, 200, 0.5);
    EXPECT_NEAR(centre->y, 200, 0.5);
    TapObject(target);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"target.Click"}));
    auto hit = events.Raycast({200, 200});
    // The hit carries the camera it was found through, which a handler needs to turn the screen
    // point into a position on this canvas.
    EXPECT_EQ(hit.eventCamera.Get(), &camera);
}

} // namespace
