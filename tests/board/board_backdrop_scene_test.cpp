// The board's backdrop is drawn at the size the camera shows, wherever the camera looks.
#include <gtest/gtest.h>

#include "board/BoardBackdrop.h"
#include "board/BoardScene.h"
#include "board/BoardTemplates.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/sprites/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace {

// Builds the board scene against a main camera that is already in place. The screen is set to 1080
// by 1920 first, so every width expected below follows from a 9:16 view.
class BoardBackdropTest : public testsupport::SceneFixture {
protected:
    BoardBackdropTest() {
        engine::Screen::SetResolution(1080, 1920);
        camera = &engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
        camera->setIsMain(true);
        auto& root = engine::GameObject::Create("LevelScene");
        engine::Transform* holder = nullptr;
        scene = board::BuildBoardObjects(root, -0.42f, holder);
    }
    engine::SpriteRenderer& backdrop() { return *scene->background.Get(); }

    engine::Camera* camera = nullptr;
    std::shared_ptr<board::BoardScene> scene;
};

TEST_F(BoardBackdropTest, ItCoversTheCamerasViewAndNoMore) {
    RunFrames(1);
    // An orthographic size of 5 shows 10 units high and 5.625 wide at 9:16, plus a pixel each side.
    const float pixel = 10.0f / 1920;
    // The width is 10 x 1080 / 1920 = 5.625 units. A pixel is 10 / 1920, about 0.0052, so a
    // backdrop missing its margin would fail the 1e-4 tolerance.
    EXPECT_NEAR(backdrop().size().x, 5.625f + 2 * pixel, 1e-4f);
    EXPECT_NEAR(backdrop().size().y, 10.0f + 2 * pixel, 1e-4f);

    camera->setOrthographicSize(6);
    camera->transform().setPosition({1.5f, -2, 0});
    RunFrames(1);
    // At size 6 the view is 12 units high and a pixel grows to 0.00625, giving 12.0125 in all.
    EXPECT_NEAR(backdrop().size().y, 12.0f + 2 * 12.0f / 1920, 1e-4f);
    EXPECT_FLOAT_EQ(backdrop().transform().position().x, 1.5f) << "it follows the camera";
    EXPECT_FLOAT_EQ(backdrop().transform().position().y, -2.0f);
    // The camera itself sits at z 0, so its position cannot simply be copied to the backdrop.
    EXPECT_FLOAT_EQ(backdrop().transform().position().z, 10.0f) << "at the board's depth";
}

} // namespace
