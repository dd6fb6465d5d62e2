// Root canvases: their rectangle from the screen, the scaler, camera mode, sorting layers, safe area.
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SafeArea.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasScaler;
using engine::GameObject;
using engine::Rect;
using engine::RenderMode;
using engine::Screen;
using engine::SortingLayer;
using engine::Vector2;
using engine::Vector3;

// Creates root canvases, changes the screen, camera, scaler or sorting settings they depend on,
// and reads back the resulting rectangles, scales and sorting values. The expected numbers start
// from a 1080 x 1920 screen and a sorting layer list that holds only Default. Where a change has
// to pass through the canvas update, a test forces it with ForceUpdateCanvases or runs a frame
// before reading.
class CanvasTest : public testsupport::UiFixture {};

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas& canvas = MakeCanvas();
    auto& rt = canvas.rectTransform();
    EXPECT_EQ(rt.rect().size(), Vector2(1080, 1920));
    const auto corners = rt.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole
    // rectangle.
    EXPECT_VEC3_NEAR(corners[0], Vector3(0, 0, 0), 1e-3f);
    EXPECT_VEC3_NEAR(corners[2], Vector3(1080, 1920, 0), 1e-3f);
    EXPECT_TRUE(canvas.isRootCanvas());
    EXPECT_EQ(canvas.renderCamera(), nullptr);
}

struct ScalerCase {
    int width, height;
    float match;
    float expectedScale;
};

TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToOtherScreens) {
    // The reference is 1080 x 1920. A 720 x 1920 screen gives a width ratio of 2/3 and a height
    // ratio of 1, and match moves the scale from the first (0) to the second (1).
    const ScalerCase cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},           // same shape, half size
        {720, 1920, 0, 720.0f / 1080}, // narrower: width match shrinks
        {720, 1920, 1, 1},             // height match keeps the scale
        // Half way on a log scale between 1/1.5 and 1: the geometric mean.
        {720, 1920, 0.5f, std::sqrt(720.0f / 1080)},
        {1440, 2560, 1, 2560.0f / 1920},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetResolution(c.width, c.height);
        Canvas& canvas = MakeCanvas("Scaled", true);
        auto* scaler = canvas.GetComponent<CanvasScaler>();
        scaler->setMatchWidthOrHeight(c.match);
        // The resolution and the match value are both in place before this update, so the scale
        // read next reflects the two together.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
        // The canvas is the screen in canvas units; its corners are still the screen's corners.
        EXPECT_NEAR(canvas.rectTransform().rect().width, c.width / c.expectedScale, 1e-2f);
        // For 720 x 1920 at match 0.5 the scale is about 0.816, so the canvas measures about 882 x
        // 2351 units: dividing by the scale can make it larger than the screen in pixels.
        EXPECT_NEAR(canvas.rectTransform().rect().height, c.height / c.expectedScale, 1e-2f);
        EXPECT_VEC3_NEAR(canvas.rectTransform().GetWorldCorners()[2], Vector3(c.width, c.height, 0), 1e-2f);
        // Destroyed at once, so the next resolution is tried without this canvas still in the
        // scene.
        GameObject::DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(CanvasTest, ResizingTheWindowIsPickedUpByTheFramePass) {
    Canvas& canvas = MakeCanvas("Canvas", true);
    auto& panel = MakeRect("Panel", canvas.rectTransform());
    // Stretched anchors with a zero size delta make the panel follow the canvas exactly, so its
    // size shows what children of the canvas receive.
    panel.SetAnchors({0, 0}, {1, 1});
    panel.setSizeDelta({0, 0});
    Screen::SetResolution(2160, 3840);
    // No update is forced here: the frame itself has to notice the new resolution.
    RunFrames(1);
    EXPECT_NEAR(canvas.scaleFactor(), 2, 1e-4f);
    // The scale of 2 absorbs the doubled screen, 2160 / 2 = 1080, so layout units stay the same
    // while the world corners double.
    EXPECT_EQ(panel.rect().size(), Vector2(1080, 1920));
    EXPECT_VEC3_NEAR(panel.GetWorldCorners()[2], Vector3(2160, 3840, 0), 1e-2f);
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraView) {
    auto& camObject = GameObject::Create("Camera");
    camObject.transform().setPosition({3, 4, -10});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.setOrthographicSize(9.6f);

    Canvas& canvas = MakeCanvas("CameraCanvas", true);
    canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&cam);
    // The plane lies 50 in front of a camera at z -10, which puts the canvas at z 40.
    canvas.setPlaneDistance(50);
    Canvas::ForceUpdateCanvases();

    auto& rt = canvas.rectTransform();
    EXPECT_EQ(rt.rect().size(), Vector2(1080, 1920));
    EXPECT_VEC3_NEAR(rt.position(), Vector3(3, 4, 40), 1e-4f);
    // 2 x 9.6 world units show 1920 canvas units.
    EXPECT_NEAR(rt.lossyScale().x, 0.01f, 1e-6f);
    const auto corners = rt.GetWorldCorners();
    // The third component is the distance from the camera, hence 50 and not the world z of 40.
    EXPECT_VEC3_NEAR(cam.WorldToScreenPoint(corners[0]), Vector3(0, 0, 50), 1e-2f);
    EXPECT_VEC3_NEAR(cam.WorldToScreenPoint(corners[2]), Vector3(1080, 1920, 50), 1e-2f);
    EXPECT_EQ(canvas.renderCamera(), &cam);

    // A camera canvas without its camera behaves as an overlay.
    canvas.setWorldCamera(nullptr);
    // No forced update stands between dropping the camera and these reads, so the fallback must
    // show immediately.
    EXPECT_EQ(canvas.effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_VEC3_NEAR(rt.GetWorldCorners()[2], Vector3(1080, 1920, 0), 1e-2f);
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsRootUnlessItOverrides) {
    // Layers take their value from their place in the list: Default 0, UI 1, Booster 2.
    SortingLayer::Add("UI");
    SortingLayer::Add("Booster");
    Canvas& root = MakeCanvas();
    root.setSortingLayerName("UI");
    root.setSortingOrder(3);
    auto& rowObject = GameObject::Create("Row", &root.rectTransform());
    Canvas& row = rowObject.AddComponent<Canvas>();
    EXPECT_FALSE(row.isRootCanvas());
    EXPECT_EQ(row.rootCanvas(), &root);
    // The row has set no order of its own; the 3 comes from the root.
    EXPECT_EQ(row.effectiveSortingOrder(), 3);
    EXPECT_EQ(row.effectiveSortingLayerValue(), SortingLayer::GetLayerValueFromName("UI"));

    row.setOverrideSorting(true);
    row.setSortingLayerName("Booster");
    row.setSortingOrder(101);
    // With the override on, the row's own layer and order replace the root's.
    EXPECT_EQ(row.effectiveSortingOrder(), 101);
    EXPECT_EQ(row.effectiveSortingLayerValue(), 2);
    EXPECT_EQ(row.sortingLayerName(), "Booster");

    // An unknown layer falls back to Default.
    row.setSortingLayerName("Nope");
    EXPECT_EQ(row.sortingLayerName(), "Default");
}

TEST_F(CanvasTest, SortingLayersKeepTheirOrderAndIds) {
    const int ui = SortingLayer::Add("UI");
    const int top = SortingLayer::Add("Top");
    // Adding a name a second time returns the existing id and leaves the list without a duplicate.
    EXPECT_EQ(SortingLayer::Add("UI"), ui);
    const int under = SortingLayer::AddBefore("Under", "UI");
    EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Under", "UI", "Top"}));
    // Inserting Under moved UI from value 1 to 2 and Top from 2 to 3, but the ids taken earlier
    // still find their layers. Keep ids, not values, across changes to the list.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(ui), 2);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(under), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(top), 3);
    EXPECT_EQ(SortingLayer::IDToName(top), "Top");
    EXPECT_EQ(SortingLayer::NameToID("Missing"), -1);
    // An unknown name has the id -1 but the value 0, the same as Default, so the value alone
    // cannot tell whether a layer exists.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Missing"), 0);
}

TEST_F(CanvasTest, SafeAreaBecomesAnchors) {
    EXPECT_EQ(engine::ScreenSafeAreaAnchors(), (engine::SafeAreaAnchors{{0, 0}, {1, 1}}));
    Screen::SetSafeArea({0, 96, 1080, 1920 - 96 - 192});
    const auto anchors = engine::ScreenSafeAreaAnchors();
    // The area starts 96 pixels up, 96 / 1920 = 0.05, and ends at 1728, 1728 / 1920 = 0.9. It
    // spans the full width, so x stays 0 to 1.
    EXPECT_VEC2_NEAR(anchors.min, Vector2(0, 0.05f), 1e-6f);
    EXPECT_VEC2_NEAR(anchors.max, Vector2(1, 0.9f), 1e-6f);
}

} // namespace
