// Camera conversions between world, viewport and screen, main-camera lookup, stacking, and the
// rectangle utilities for the three canvas modes.
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using engine::Camera;
using engine::CameraRenderType;
using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransformUtility;
using engine::RenderMode;
using engine::Vector2;
using engine::Vector3;

// Cameras are made in the fixture's 1080 x 1920 screen, and their conversions are checked against
// numbers worked out by hand and by going there and back. The same layout is then asked for
// through each kind of canvas, which has to give matching answers.
class CameraTest : public testsupport::UiFixture {
protected:
    Camera& MakeCamera(const std::string& name, Vector3 position, float rotation = 0) {
        auto& go = GameObject::Create(name);
        go.transform().setPosition(position);
        go.transform().setLocalRotationZ(rotation);
        // The camera looks along +z, so one at z = -10 sees the plane z = 0 at distance 10.
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicConversionsRoundTrip) {
    Camera& cam = MakeCamera("Main", {2, 1, -10}, 90);
    // The size is half the height of the view: 5 gives 10 units tall and 10 * 1080 / 1920 = 5.625
    // wide.
    cam.setOrthographicSize(5);
    // The view is 1080 x 1920 pixels: 5.625 x 10 world units, turned a quarter.
    EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-6f);
    // The third component is the distance from the camera, 0 - (-10) = 10.
    EXPECT_VEC3_NEAR(cam.WorldToViewportPoint({2, 1, 0}), Vector3(0.5f, 0.5f, 10), 1e-5f);
    // After its quarter turn the camera's right is world +y.
    EXPECT_VEC3_NEAR(cam.WorldToViewportPoint({2, 1 + 2.8125f, 3}), Vector3(1, 0.5f, 13), 1e-5f);

    // Some of these points lie outside the view; the conversions must carry them through without
    // clamping.
    const Vector3 points[] = {{0, 0, 0}, {-3, 7, 2}, {2.5f, -1.25f, 40}};
    for (const Vector3& p : points) {
        const Vector3 screen = cam.WorldToScreenPoint(p);
        EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint(screen), p, 1e-4f);
        const Vector3 viewport = cam.WorldToViewportPoint(p);
        EXPECT_VEC3_NEAR(cam.ViewportToWorldPoint(viewport), p, 1e-4f);
        // Going by way of the viewport must agree with the direct way; the tolerance is wider
        // because the result is in pixels.
        EXPECT_VEC3_NEAR(cam.ViewportToScreenPoint(viewport), screen, 1e-3f);
        EXPECT_VEC3_NEAR(cam.ScreenToViewportPoint(screen), viewport, 1e-5f);
    }
}

TEST_F(CameraTest, PerspectiveAndViewportRect) {
    Camera& cam = MakeCamera("Perspective", {0, 0, -10});
    cam.setOrthographic(false);
    cam.setFieldOfView(90);
    cam.setRect(Rect(0.5f, 0, 0.5f, 0.5f)); // the bottom-right quarter of the screen
    // Half of 1080 by half of 1920, starting at x = 540. The aspect stays 0.5625 because both
    // sides are halved.
    EXPECT_EQ(cam.pixelRect(), Rect(540, 0, 540, 960));
    EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-6f);
    // At distance 10 a 90-degree view is 20 units tall.
    EXPECT_VEC3_NEAR(cam.WorldToViewportPoint({0, 10, 0}), Vector3(0.5f, 1, 10), 1e-5f);
    // The centre of the camera's own rectangle, 540 + 270 and 960 / 2, not the centre of the
    // screen.
    EXPECT_VEC3_NEAR(cam.WorldToScreenPoint({0, 0, 0}), Vector3(810, 480, 10), 1e-3f);
    const Vector3 p{1.5f, -2, 30};
    EXPECT_VEC3_NEAR(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
    // The same centre pixel, so the ray runs straight ahead.
    const engine::Ray ray = cam.ScreenPointToRay({810, 480});
    EXPECT_VEC3_NEAR(ray.direction, Vector3(0, 0, 1), 1e-5f);
}

TEST_F(CameraTest, MainCameraAndStackOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = MakeCamera("UiCamera", {0, 0, -10});
    ui.setRenderType(CameraRenderType::Overlay);
    Camera& world = MakeCamera("WorldCamera", {0, 0, -10});
    world.setDepth(0);
    world.setIsMain(true);
    Camera& board = MakeCamera("BoardCamera", {0, 0, -10});
    // A lower depth is drawn earlier, so this camera comes first although it was made last.
    board.setDepth(-5);
    EXPECT_EQ(Camera::main(), &world);

    // The overlay draws only through a stack.
    EXPECT_EQ(Camera::RenderOrder(), (std::vector<Camera*>{&board, &world}));
    world.AddToStack(ui);
    // The stacked overlay follows directly after its base camera.
    EXPECT_EQ(Camera::RenderOrder(), (std::vector<Camera*>{&board, &world, &ui}));
    // Switching off the base also takes its overlay out of the order, though the overlay's own
    // object is still active.
    world.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::RenderOrder(), (std::vector<Camera*>{&board}));
    world.gameObject().SetActive(true);
    GameObject::DestroyImmediate(ui.gameObject());
    // A destroyed camera leaves the stacks that held it, so no dangling pointer stays behind.
    EXPECT_TRUE(world.cameraStack().empty());
}

TEST_F(CameraTest, ScreenPointsOnOverlayCameraAndWorldCanvases) {
    // Overlay: world space is the screen.
    Canvas& overlay = MakeCanvas("Overlay", true);
    auto& button = MakeRect("Button", overlay.rectTransform(), {200, 100});
    // The offset counts from the middle of the screen: 540 + 100 and 960 - 200.
    button.setAnchoredPosition({100, -200}); // centre at (640, 760)
    Vector2 local;
    // An overlay canvas takes no camera. The point lies 690 - 640 = 50 and 780 - 760 = 20 from the
    // centre.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {690, 780}, nullptr, local));
    EXPECT_VEC2_NEAR(local, Vector2(50, 20), 1e-3f);
    // The button is 200 wide, so its left edge is at 640 - 100 = 540: x = 545 is inside and 535
    // outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {545, 715}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {535, 715}, nullptr));

    // Camera canvas: the same layout seen through a camera gives the same screen answers.
    Camera& cam = MakeCamera("UiCamera", {0, 0, -10});
    Canvas& onCamera = MakeCanvas("OnCamera", true);
    onCamera.setRenderMode(RenderMode::ScreenSpaceCamera);
    onCamera.setWorldCamera(&cam);
    auto& twin = MakeRect("Twin", onCamera.rectTransform(), {200, 100});
    twin.setAnchoredPosition({100, -200});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(twin, {690, 780}, &cam, local));
    EXPECT_VEC2_NEAR(local, Vector2(50, 20), 1e-2f);
    EXPECT_VEC2_NEAR(RectTransformUtility::WorldToScreenPoint(&cam, twin.position()), Vector2(640, 760),
                     1e-2f);
    Vector2 canvasPoint;
    // The middle of the screen is the origin of the canvas.
    ASSERT_TRUE(RectTransformUtility::ScreenToCanvasPoint(onCamera, {540, 960}, canvasPoint));
    EXPECT_VEC2_NEAR(canvasPoint, Vector2(0, 0), 1e-2f);
    EXPECT_VEC2_NEAR(RectTransformUtility::CanvasToScreenPoint(onCamera, {100, -200}), Vector2(640, 760),
                     1e-2f);

    // A world-space canvas turned and scaled in front of the main camera.
    cam.setIsMain(true);
    Canvas& inWorld = MakeCanvas("InWorld");
    inWorld.setRenderMode(RenderMode::WorldSpace);
    auto& panel = inWorld.rectTransform();
    panel.setSizeDelta({400, 400});
    panel.setPosition({1, 1, 0});
    // 400 units at a scale of 0.01 make a panel four world units wide.
    panel.setLocalScale({0.01f, 0.01f, 1});
    panel.setLocalRotationZ(45);
    EXPECT_EQ(inWorld.renderCamera(), &cam);
    // 100 local units are one world unit, turned by 45 degrees: about (1.71, 1.71, 0). Going to
    // the screen and back must undo the scale, the turn and the offset.
    const Vector3 world = panel.TransformPoint({100, 0, 0});
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(&cam, world);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, screen, &cam, local));
    EXPECT_VEC2_NEAR(local, Vector2(100, 0), 1e-2f);

    // A board point seen by the world camera, as a point of the overlay canvas.
    ASSERT_TRUE(RectTransformUtility::WorldToCanvasPoint(&cam, {0, 0, 0}, overlay, canvasPoint));
    EXPECT_VEC2_NEAR(canvasPoint, Vector2(0, 0), 1e-2f);
}

} // namespace
