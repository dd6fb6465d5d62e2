// The order graphics draw in (and so which one the pointer hits first): cameras, sorting layers,
// sorting orders, the hierarchy, and what is left out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::DrawOrder;
using engine::GameObject;
using engine::Image;
using engine::SortingLayer;

// Builds small scenes of named images and compares the order in which they are listed for drawing,
// back to front. The AddImage helper names each object and Names reads those names back from a new
// DrawOrder query, so a test can change the scene and ask again. Canvases are ranked by camera
// first, then sorting layer, sorting order and hierarchy, and graphics follow the hierarchy inside
// their canvas. The last two tests also cover the clip rectangles and alphas that apply to the
// listed elements.
class DrawOrderTest : public testsupport::UiFixture {
protected:
    Image& AddImage(const std::string& name, engine::Transform& parent) {
        // The name is what Names reports later, so images within one test need different names to
        // be told apart.
        return MakeRect(name, parent).gameObject().AddComponent<Image>();
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (engine::Graphic* g : DrawOrder::Graphics())
            out.push_back(g->gameObject().name());
        return out;
    }
};

TEST_F(DrawOrderTest, HierarchyOrderWithinACanvasParentsBeforeChildren) {
    Canvas& canvas = MakeCanvas();
    Image& a = AddImage("A", canvas.rectTransform());
    AddImage("A1", a.transform());
    AddImage("A2", a.transform());
    AddImage("B", canvas.rectTransform());
    // This object has no graphic and so is missing from the list, yet its place among the siblings
    // still decides where C1 comes.
    auto& plain = MakeRect("Plain", canvas.rectTransform());
    AddImage("C1", plain);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A1", "A2", "B", "C1"}));

    // Sibling order decides: last sibling draws on top.
    a.transform().SetAsLastSibling();
    // A moves with its whole subtree, so A1 and A2 follow it past C1.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C1", "A", "A1", "A2"}));
}

TEST_F(DrawOrderTest, CanvasesSortByLayerThenOrderThenHierarchy) {
    SortingLayer::Add("UI");
    SortingLayer::Add("Booster");
    // The canvases are created almost in reverse of the expected result, so creation order alone
    // cannot pass. Only the two plain ones tie on layer and order, and for them the earlier
    // sibling draws first.
    Canvas& boosters = MakeCanvas("Boosters");
    boosters.setSortingLayerName("Booster");
    AddImage("BoosterImage", boosters.rectTransform());
    Canvas& high = MakeCanvas("High");
    high.setSortingLayerName("UI");
    high.setSortingOrder(5);
    AddImage("HighImage", high.rectTransform());
    Canvas& low = MakeCanvas("Low");
    low.setSortingLayerName("UI");
    low.setSortingOrder(-2);
    AddImage("LowImage", low.rectTransform());
    Canvas& plain = MakeCanvas("Plain");
    AddImage("DefaultImage", plain.rectTransform());
    Canvas& plainLater = MakeCanvas("PlainLater");
    AddImage("DefaultLaterImage", plainLater.rectTransform());

    // The layer is compared before the order: Low's -2 does not bring it in front of the canvases
    // on Default, it only places it before High's 5.
    EXPECT_EQ(Names(), (std::vector<std::string>{"DefaultImage", "DefaultLaterImage", "LowImage", "HighImage",
                                                 "BoosterImage"}));
}

TEST_F(DrawOrderTest, NestedCanvasOverridingSortingIsDrawnOnItsOwn) {
    SortingLayer::Add("UI");
    SortingLayer::Add("Booster");
    Canvas& root = MakeCanvas("Root");
    root.setSortingLayerName("UI");
    auto& row = AddImage("Row", root.rectTransform());
    Canvas& rowCanvas = row.gameObject().AddComponent<Canvas>();
    AddImage("Tile", row.transform());
    AddImage("Popup", root.rectTransform());
    // A nested canvas without the override leaves the order as plain hierarchy would have it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Row", "Tile", "Popup"}));

    // Raised over the popup, as a booster does with a board row.
    rowCanvas.setOverrideSorting(true);
    rowCanvas.setSortingLayerName("Booster");
    rowCanvas.setSortingOrder(101);
    // The Row image sits on the same object as the nested canvas and belongs to it, so it rises
    // together with its child Tile.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Popup", "Row", "Tile"}));
    const auto entries = DrawOrder::Canvases();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].canvas, &rowCanvas);
    EXPECT_EQ(entries[1].sortingOrder, 101);
}

TEST_F(DrawOrderTest, InactiveObjectsDisabledGraphicsAndDisabledCanvasesAreSkipped) {
    Canvas& canvas = MakeCanvas();
    Image& a = AddImage("A", canvas.rectTransform());
    AddImage("UnderA", a.transform());
    Image& b = AddImage("B", canvas.rectTransform());
    AddImage("UnderB", b.transform());
    auto& nested = MakeRect("Nested", canvas.rectTransform());
    Canvas& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    AddImage("InNested", nested);

    // Deactivating an object removes its whole subtree, so UnderA goes too. Disabling a graphic
    // removes only that graphic, so UnderB stays.
    a.gameObject().SetActive(false);
    b.setEnabled(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"UnderB", "InNested"}));
    nestedCanvas.setEnabled(false);
    // Graphics under a disabled nested canvas are dropped; they do not pass to the canvas above.
    EXPECT_EQ(Names(), (std::vector<std::string>{"UnderB"}));
    canvas.setEnabled(false);
    EXPECT_TRUE(Names().empty());
}

TEST_F(DrawOrderTest, CameraCanvasesDrawByCameraDepthAndOverlaysLast) {
    auto& backObject = GameObject::Create("BackCamera");
    Camera& back = backObject.AddComponent<Camera>();
    back.setDepth(-1);
    auto& frontObject = GameObject::Create("FrontCamera");
    Camera& front = frontObject.AddComponent<Camera>();
    front.setDepth(5);

    Canvas& overlay = MakeCanvas("Overlay");
    overlay.setSortingOrder(-100); // overlays still come last
    AddImage("OverlayImage", overlay.rectTransform());
    Canvas& onFront = MakeCanvas("OnFront");
    onFront.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    onFront.setWorldCamera(&front);
    AddImage("FrontImage", onFront.rectTransform());
    Canvas& onBack = MakeCanvas("OnBack");
    onBack.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    onBack.setWorldCamera(&back);
    // Camera depth outranks sorting order: this canvas has order 50 and is created last, yet draws
    // first because its camera's depth is -1 against 5.
    onBack.setSortingOrder(50);
    AddImage("BackImage", onBack.rectTransform());

    EXPECT_EQ(Names(), (std::vector<std::string>{"BackImage", "FrontImage", "OverlayImage"}));
    const auto entries = DrawOrder::Canvases();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].camera, &back);
    // An overlay's entry carries no camera.
    EXPECT_EQ(entries[2].camera, nullptr);

    // A canvas whose camera does not draw is not drawn.
    front.setEnabled(false);
    // A disabled camera differs from a missing one: a canvas with a null camera turns into an
    // overlay, while this one disappears from the list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"BackImage", "OverlayImage"}));
}

TEST_F(DrawOrderTest, HiddenMaskGraphicIsListedButDoesNotDrawAndClipsItsChildren) {
    Canvas& canvas = MakeCanvas();
    Image& viewport = AddImage("Viewport", canvas.rectTransform());
    viewport.rectTransform().setSizeDelta({200, 100});
    auto& mask = viewport.gameObject().AddComponent<engine::Mask>();
    mask.setShowMaskGraphic(false);
    Image& item = AddImage("Item", viewport.transform());
    item.rectTransform().setSizeDelta({50, 500});

    EXPECT_EQ(Names(), (std::vector<std::string>{"Viewport", "Item"}));
    // Hiding the mask graphic affects only its drawing. It keeps its place in the list and its
    // rectangle still clips the children.
    EXPECT_FALSE(viewport.drawsVisibly());
    EXPECT_TRUE(item.drawsVisibly());
    const auto clip = engine::EffectiveClipRect(item.gameObject());
    ASSERT_TRUE(clip.has_value());
    // The viewport is centred on the canvas at (540, 960), so its left edge is 540 - 200 / 2 = 440
    // and its bottom 960 - 100 / 2 = 910.
    EXPECT_EQ(*clip, engine::Rect(440, 910, 200, 100));
    // The viewport itself is not clipped by its own mask.
    EXPECT_FALSE(engine::EffectiveClipRect(viewport.gameObject()).has_value());
    // Outside the viewport the item is not hit, though its rectangle is there.
    EXPECT_TRUE(item.Raycast({540, 1000}, nullptr));
    // The item reaches from y 710 to 1210 and so contains this point, but the clip ends at 1010.
    EXPECT_FALSE(item.Raycast({540, 1100}, nullptr));
}

TEST_F(DrawOrderTest, OneDrawingsRememberedClipsAndAlphasAreWhatEachElementWorksOutAlone) {
    Canvas& canvas = MakeCanvas();
    Image& outer = AddImage("Outer", canvas.rectTransform());
    outer.rectTransform().setSizeDelta({400, 300});
    outer.gameObject().AddComponent<engine::RectMask2D>();
    outer.gameObject().AddComponent<engine::CanvasGroup>().setAlpha(0.5f);
    Image& inner = AddImage("Inner", outer.transform());
    inner.rectTransform().setSizeDelta({100, 500});
    inner.rectTransform().setAnchoredPosition({120, 0});
    inner.gameObject().AddComponent<engine::Mask>();
    auto& own = inner.gameObject().AddComponent<engine::CanvasGroup>();
    own.setAlpha(0.5f);
    Image& leaf = AddImage("Leaf", inner.transform());
    Image& sibling = AddImage("Sibling", inner.transform());
    Image& apart = AddImage("Apart", outer.transform());
    apart.gameObject().AddComponent<engine::CanvasGroup>().setIgnoreParentGroups(true);

    engine::ClipMemo clips;
    engine::CanvasGroupMemo groups;
    // All lookups share the two memos, so an answer stored for one element could spoil another's.
    // Siblings share ancestors, Apart cuts the group chain, Inner and Outer are asked about after
    // their descendants, and the repeated leaf finds memos already filled.
    for (Image* image : {&leaf, &sibling, &apart, &inner, &outer, &leaf}) {
        const auto& go = image->gameObject();
        EXPECT_EQ(engine::EffectiveClipRect(go, clips), engine::EffectiveClipRect(go)) << go.name();
        // The alphas are compared exactly, so both routes must arrive at the same float and not
        // just a close one.
        EXPECT_EQ(engine::EffectiveCanvasGroupState(go, groups).alpha, engine::EffectiveAlpha(go)) << go.name();
    }
    // Two groups of 0.5 multiply to 0.25. Apart has the same outer group above it but ignores it,
    // which leaves its own 1.
    EXPECT_FLOAT_EQ(engine::EffectiveAlpha(leaf.gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(engine::EffectiveAlpha(apart.gameObject()), 1.0f);
    ASSERT_TRUE(engine::EffectiveClipRect(leaf.gameObject()).has_value());
    // Outer covers x 340 to 740. Inner is centred at 540 + 120 = 660 and covers 610 to 710, which
    // lies wholly inside, so the overlap keeps Inner's full width.
    EXPECT_EQ(engine::EffectiveClipRect(leaf.gameObject())->width, 100) << "the two masks overlap";
}

} // namespace
