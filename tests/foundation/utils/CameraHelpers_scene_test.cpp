#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"
#include "foundation/utils/AngleHelpers.h"
#include "foundation/utils/CameraHelpers.h"

namespace {
using namespace foundation;
using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class CameraHelpersTest : public testsupport::UiFixture {
protected:
    Camera& MakeCamera(const char* name, Vector3 position, bool perspective = false) {
        auto& go = GameObject::Create(name);
        go.transform().setPosition(position);
        auto& camera = go.AddComponent<Camera>();
        camera.setOrthographic(!perspective);
        camera.setFieldOfView(90);
        return camera;
    }
};

TEST_F(CameraHelpersTest, VisibilityNeedsTheViewAndTheFront) {
    Camera& camera = MakeCamera("Camera", {0, 0, -10});
    camera.setOrthographicSize(5); // 5.625 x 10 units across
    const struct {
        Vector3 point;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, true},     {{2.8125f, 5, 0}, true}, // on the corner of the view
        {{2.9f, 0, 0}, false}, {{0, -5.1f, 0}, false},
        {{0, 0, -20}, false}, // behind, though x and y are inside
        {{0, 0, -10}, false}, // in the camera's own plane
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsVisibleToCamera(c.point, &camera), c.visible)
            << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(CanSee(&camera, c.point), c.visible);
    }
    auto& object = GameObject::Create("Object");
    EXPECT_TRUE(IsVisibleToCamera(&object.transform(), &camera));
    EXPECT_TRUE(CanSee(&camera, &object.transform()));
    EXPECT_FALSE(IsVisibleToCamera(&object.transform(), nullptr));
    EXPECT_FALSE(IsVisibleToCamera(nullptr, &camera));
    EXPECT_FALSE(IsVisibleToCamera(Vector3{}, nullptr));
}

TEST_F(CameraHelpersTest, ViewportAnglesAndPlanePoints) {
    Camera& camera = MakeCamera("Camera", {1, 2, -10}, true);
    camera.setIsMain(true);
    const float aspect = camera.aspect();

    EXPECT_VEC2_NEAR(ViewportPointToAngle(camera, {0.5f, 0.5f}), Vector2(0, 0), 1e-6f);
    // Field of view 90: the top edge is 45 degrees up; the right edge atan(aspect) across.
    EXPECT_VEC2_NEAR(ViewportPointToAngle(camera, {1, 1}), Vector2(std::atan(aspect), std::atan(1.0f)),
                     1e-5f);

    // The plane point agrees with the camera's own projection.
    const Vector2 viewports[] = {{0.5f, 0.5f}, {0, 1}, {0.25f, 0.8f}};
    for (const Vector2 v : viewports) {
        const Vector3 world = ViewportToWorldPlanePoint(camera, 4, v);
        EXPECT_VEC3_NEAR(camera.WorldToViewportPoint(world), Vector3(v.x, v.y, 4), 1e-4f);
        EXPECT_NEAR(CameraToPointDepth(camera, world), 4, 1e-4f);
    }
    EXPECT_VEC3_NEAR(ViewportToWorldPlanePoint(camera, 4, {0.5f, 1}), Vector3(1, 6, -6), 1e-4f);

    // Screen points go through the main camera's viewport.
    const Vector3 fromScreen = ScreenToWorldPlanePoint(camera, 4, {540, 1920});
    EXPECT_VEC3_NEAR(fromScreen, Vector3(1, 6, -6), 1e-3f);

    EXPECT_NEAR(AngleProportion(45, 1), 45, 1e-4f);
    EXPECT_NEAR(AngleProportion(45, std::sqrt(3.0f)), 60, 1e-3f);
    EXPECT_NEAR(AngleProportion(30, 0), 0, 1e-6f);
}

TEST_F(CameraHelpersTest, WorldToScreenSpaceLandsOnTheCanvasPlane) {
    Camera& world = MakeCamera("World", {0, 0, -10});
    world.setOrthographicSize(5);
    engine::Canvas& canvas = MakeCanvas(); // overlay: world space is screen pixels
    canvas.UpdateRootRect();
    // The centre of the world camera's view shows at the centre of the screen.
    EXPECT_VEC3_NEAR(WorldToScreenSpace(world, canvas, {0, 0, 0}), Vector3(540, 960, 0), 1e-2f);
    // Its top-right corner at the top-right of the screen.
    EXPECT_VEC3_NEAR(WorldToScreenSpace(world, canvas, {2.8125f, 5, 3}), Vector3(1080, 1920, 0), 1e-1f);
}

} // namespace
