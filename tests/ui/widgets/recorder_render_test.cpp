/*
 * Takes screenshots through a Recorder attached to a camera and checks the file written, the
 * render texture kept between captures and the camera's state afterwards. The fixture points the
 * temporary cache path at its own folder first, so the image lands there.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/compose/RenderTexture.h"
#include "engine/files/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"
#include "ui/widgets/Recorder.h"

namespace {

class RecorderTest : public testsupport::RenderFixture {
protected:
    // The cache member already exists when this body runs, so its path is ready to use.
    RecorderTest() { engine::Paths::SetTemporaryCachePath(cache.path()); }
    test::TempFolder cache;
};

TEST_F(RecorderTest, TheShareImageIsAPngOfTheCamerasViewAndTheTextureIsKeptForTheSameSize) {
    auto& cameraObject = engine::GameObject::Create("ShareCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.setBackgroundColor(engine::Color::FromBytes(0x6A, 0xAA, 0x64));
    auto& recorder = cameraObject.AddComponent<ui::Recorder>();
    recorder.SetCamera(&camera);
    RunFrames(1);

    const auto path = recorder.GetScreenShot(80, 120);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "shared img.png");
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    const auto held = recorder.HeldTexture();
    ASSERT_NE(held, nullptr);

    EXPECT_EQ(recorder.GetScreenShot(80, 120), path) << "the same file, replaced";
    EXPECT_EQ(recorder.HeldTexture(), held) << "one texture for captures of one size";
    // A new size cannot reuse the 80 by 120 texture, so the recorder must now hold another one, 40
    // wide.
    recorder.GetScreenShot(40, 60);
    EXPECT_NE(recorder.HeldTexture(), held);
    EXPECT_EQ(recorder.HeldTexture()->width(), 40);
    EXPECT_EQ(camera.targetTexture(), nullptr) << "the camera draws to the screen again";
}

} // namespace
