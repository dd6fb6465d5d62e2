/*
 * Checks rectangle, overlap, visibility and coordinate helpers on elements of a 1080 x 1920
 * overlay canvas, where world units are screen pixels. The fixture builds the canvas and updates
 * its root before each case, and most elements are placed by world position, so the expected
 * numbers can be worked out by hand. The plain rectangle case needs no canvas and stands outside
 * the fixture. The last case adds a camera and carries world points through its viewport to canvas
 * positions measured from the centre.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"
#include "foundation/utils/RectHelpers.h"

namespace {
using namespace foundation;
using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectHelpersTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        canvas = &MakeCanvas();
        canvas->UpdateRootRect();
    }
    // An element centred at `centre` (screen pixels on the overlay canvas).
    RectTransform& Element(const char* name, Vector2 centre, Vector2 size) {
        RectTransform& rt = MakeRect(name, canvas->transform(), size);
        // The world position is set after parenting, so it holds whatever the canvas's own
        // placement is.
        rt.setPosition({centre.x, centre.y, 0});
        return rt;
    }
    engine::Canvas* canvas = nullptr;
};

TEST(RectCollisionTest, CentredRectangles) {
    // Here x and y are the centre of a rectangle, not its lower corner. Two widths of 2 touch when
    // the centres are 2 apart and are clear of each other at 2.1.
    const struct {
        Rect a, b;
        bool collides;
    } cases[] = {
        {{0, 0, 2, 2}, {1, 1, 2, 2}, true},     {{0, 0, 2, 2}, {2, 0, 2, 2}, true}, // edges touch
        {{0, 0, 2, 2}, {2.1f, 0, 2, 2}, false}, {{0, 0, 2, 2}, {-2.1f, 0, 2, 2}, false},
        {{0, 0, 2, 2}, {0, 2.1f, 2, 2}, false}, {{0, 0, 2, 2}, {0, -2.1f, 2, 2}, false},
        {{0, 0, 10, 10}, {0, 0, 1, 1}, true}, // one inside the other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollidesWith(c.a, c.b), c.collides) << c.b.x << "," << c.b.y;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(CollidesWith(c.b, c.a), c.collides);
    }
}

TEST_F(RectHelpersTest, WorldAndSimpleRects) {
    RectTransform& parent = Element("Parent", {500, 500}, {100, 100});
    parent.setLocalScale({2, 3, 1});
    RectTransform& child = MakeRect("Child", parent, {10, 20});
    child.setAnchoredPosition({5, 0});
    // The child's centre is at 500 + 5 x 2 = 510 and its scaled size is 20 x 60, so the lower
    // corner is (510 - 10, 500 - 30).
    EXPECT_EQ(WorldRect(child), Rect(500, 470, 20, 60));
    // The simple form takes the world position and the unscaled size as they are, with no shift to
    // the corner and no parent scale.
    EXPECT_EQ(SimpleRect(child), Rect(510, 500, 10, 20));
}

TEST_F(RectHelpersTest, OverlapsNeedsPositiveArea) {
    RectTransform& a = Element("A", {100, 100}, {100, 100});
    RectTransform& b = Element("B", {150, 150}, {100, 100});
    RectTransform& touching = Element("Touching", {200, 100}, {100, 100});
    // A covers 50 to 150 on both axes and B 100 to 200, so they share 50 x 50. The touching
    // element starts at x = 150, where the shared width is zero.
    EXPECT_TRUE(Overlaps(a, b));
    EXPECT_FALSE(Overlaps(a, touching));

    // A mirrored element has a negative width: only the inverse-aware test sees it the right way.
    RectTransform& mirrored = Element("Mirrored", {120, 100}, {100, 100});
    // The scale turns the rectangle into one starting at x = 170 with width -100. Read the right
    // way it covers 70 to 170 and overlaps A.
    mirrored.setLocalScale({-1, 1, 1});
    EXPECT_LT(WorldRect(mirrored).width, 0);
    EXPECT_TRUE(Overlaps(a, mirrored, true));
    EXPECT_FALSE(Overlaps(a, mirrored, false));
}

TEST_F(RectHelpersTest, InsideCircleNeedsACorner) {
    RectTransform& circle = Element("Circle", {500, 500}, {100, 100});   // radius 50
    RectTransform& cornerIn = Element("CornerIn", {550, 550}, {40, 40}); // corner (530, 530)
    RectTransform& allOut = Element("AllOut", {600, 600}, {40, 40});
    RectTransform& covering = Element("Covering", {500, 500}, {300, 300});
    // Corner (530, 530) is about 42.4 from the centre, within the radius of 50. The nearest corner
    // of AllOut, (580, 580), is about 113 away.
    EXPECT_TRUE(IsInsideCircle(circle, cornerIn));
    EXPECT_FALSE(IsInsideCircle(circle, allOut));
    EXPECT_FALSE(IsInsideCircle(circle, covering)); // covers the circle, every corner outside
}

TEST_F(RectHelpersTest, BoundsInAnotherSpace) {
    RectTransform& target = Element("Target", {100, 100}, {10, 10});
    target.setLocalScale({2, 2, 1});
    RectTransform& source = Element("Source", {140, 100}, {20, 40});
    const Bounds b = TransformBoundsTo(&source, target);
    // The centres are 40 pixels apart, which is 20 units in the target's doubled scale. The size
    // halves in the same way, from 20 x 40 to 10 x 20.
    EXPECT_VEC3_NEAR(b.center, Vector3(20, 0, 0), 1e-4f);
    EXPECT_VEC3_NEAR(b.size(), Vector3(10, 20, 0), 1e-4f);
    // A null source gives default bounds instead of failing.
    EXPECT_EQ(TransformBoundsTo(nullptr, target), Bounds());
    // The shared corner buffer does not leak between calls.
    RectTransform& other = Element("Other", {100, 100}, {4, 4});
    // A smaller element is measured between two calls for the same source, so corners kept from an
    // earlier call would change a size or centre.
    EXPECT_VEC3_NEAR(TransformBoundsTo(&other, target).size(), Vector3(2, 2, 0), 1e-4f);
    EXPECT_VEC3_NEAR(TransformBoundsTo(&source, target).center, Vector3(20, 0, 0), 1e-4f);
}

TEST_F(RectHelpersTest, CornersOnScreen) {
    // Corners are counted one by one against the 1080 x 1920 screen. For the centre (1030, 1870)
    // they lie at x 980 and 1080 and y 1820 and 1920, and only (980, 1820) is inside.
    const struct {
        Vector2 centre, size;
        int corners;
    } cases[] = {
        {{540, 960}, {100, 100}, 4},   {{1080, 960}, {100, 100}, 2}, // the right half is off screen
        {{1030, 1870}, {100, 100}, 1}, // right and top corners exactly on the edges count as outside
        {{0, 0}, {100, 100}, 1},       // the bottom-left corner of the screen is inside
        {{-100, 960}, {50, 50}, 0},
    };
    for (const auto& c : cases) {
        RectTransform& element = Element("E", c.centre, c.size);
        // With a null camera the corners are taken as screen pixels already.
        EXPECT_EQ(CountCornersVisibleFrom(element, nullptr), c.corners) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(IsFullyVisibleFrom(element, nullptr), c.corners == 4);
        EXPECT_EQ(IsVisibleFrom(element, nullptr), c.corners > 0);
    }
}

TEST_F(RectHelpersTest, WorldToCanvasThroughTheViewport) {
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the view height is 5, and with the aspect 1080 / 1920 half the width is 5 x 0.5625 =
    // 2.8125. The point (2.8125, -5) is therefore the lower right corner of the view, or (540,
    // -960) from the canvas centre.
    camera.setOrthographicSize(5);
    camera.setIsMain(true);
    const Vector2 size = canvas->rectTransform().sizeDelta();
    ASSERT_EQ(size, Vector2(1080, 1920));

    EXPECT_VEC2_NEAR(WorldToCanvas(*canvas, {0, 0, 0}, &camera), Vector2(0, 0), 1e-3f);
    // A null camera falls back to the main one, so setIsMain(true) has to come before this call.
    EXPECT_VEC2_NEAR(WorldToCanvas(*canvas, {2.8125f, -5, 0}, nullptr), Vector2(540, -960), 1e-2f);

    RectTransform& nested = MakeRect("Nested", canvas->transform(), {10, 10});
    auto& nestedCanvas = nested.gameObject().AddComponent<engine::Canvas>();
    // The root form uses the size of the outermost canvas. The plain form below uses the nested 10
    // x 10 canvas, where the same view corner is (5, 5).
    EXPECT_VEC2_NEAR(WorldToRootCanvas(nestedCanvas, {2.8125f, 5, 0}, &camera), Vector2(540, 960), 1e-2f);
    EXPECT_VEC2_NEAR(WorldToCanvas(nestedCanvas, {2.8125f, 5, 0}, &camera), Vector2(5, 5), 1e-3f);

    // Done last, since it removes the fallback that the null camera relies on above.
    camera.setIsMain(false);
    EXPECT_EQ(WorldToCanvas(*canvas, {1, 1, 1}), Vector2(0, 0)); // no camera at all
}

} // namespace
