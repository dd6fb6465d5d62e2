// The renderer on the offscreen backend: world-space sprites and text under a camera with a stacked
// UI camera, sorting, render to texture, masks, greyscale, screenshots and drawing only on request.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/compose/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "support/ImageCompare.h"
#include "support/TempFolder.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::ShapeSprites;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

class RendererRenderTest : public testsupport::RenderFixture {
protected:
    // An orthographic camera ten world units tall (64 pixels per unit on the 360 x 640 screen).
    Camera& MakeCamera(const std::string& name = "Main Camera",
                       Color background = Color::FromBytes(20, 24, 40)) {
        auto& go = GameObject::Create(name);
        go.transform().setPosition({0, 0, -10});
        auto& camera = go.AddComponent<Camera>();
        camera.setIsMain(true);
        camera.setOrthographicSize(5);
        camera.setBackgroundColor(background);
        return camera;
    }

    SpriteRenderer& MakeTile(const std::string& name, Vector3 position, Color color, int order = 0) {
        auto& go = GameObject::Create(name);
        go.transform().setPosition(position);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.setSprite(ShapeSprites::RoundedRect(128, 128, 20));
        sr.setColor(color);
        sr.setSortingOrder(order);
        return sr;
    }

    // A pixel of the screen at a point given from the bottom-left corner.
    static Color32 At(const engine::RgbaImage& image, int x, int yUp) {
        return image.At(x, image.height - 1 - yUp);
    }
    static void ExpectColor(Color32 actual, Color32 expected, int tolerance = 3) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }
};

TEST_F(RendererRenderTest, BoardLikeWorldWithAStackedUiCameraMatchesItsReference) {
    Camera& main = MakeCamera();
    // Three cells in a row, each with its letter; the middle one is raised above its neighbours.
    const Color colors[3] = {Color::FromBytes(110, 170, 100), Color::FromBytes(200, 180, 70),
                             Color::FromBytes(90, 90, 100)};
    const char* letters[3] = {"É", "Ç", "Ñ"};
    for (int i = 0; i < 3; ++i) {
        auto& tile = MakeTile("Cell", {-1.5f + 1.5f * i, 1, 0}, colors[i], i == 1 ? 1 : 0);
        tile.transform().setLocalScale(i == 1 ? Vector3{1.3f, 1.3f, 1} : Vector3{1, 1, 1});
        auto& letter = GameObject::Create("Letter", &tile.transform()).AddComponent<engine::TextMesh>();
        letter.setText(letters[i]);
        letter.setFontSize(8);
        letter.setRectSize({1.28f, 1.28f});
        letter.setSortingOrder(i == 1 ? 2 : 1);
    }
    // A sliced frame stretched under the row, a flipped sprite beside it.
    auto& frame = MakeTile("Frame", {0, -1.5f, 0}, Color::FromBytes(60, 130, 230));
    frame.setDrawMode(engine::SpriteDrawMode::Sliced);
    frame.setSize({4.5f, 1});
    auto& arrow = GameObject::Create("Arrow");
    arrow.transform().setPosition({0, -3.2f, 0});
    auto& arrowRenderer = arrow.AddComponent<SpriteRenderer>();
    arrowRenderer.setSprite(
        ShapeSprites::Gradient(64, 64, Color::red(), Color::blue(), engine::GradientDirection::Horizontal));
    arrowRenderer.setFlipX(true);

    // The UI camera draws a camera-space canvas over the world.
    auto& uiGo = GameObject::Create("UI Camera");
    uiGo.transform().setPosition({0, 0, -10});
    auto& ui = uiGo.AddComponent<Camera>();
    ui.setRenderType(engine::CameraRenderType::Overlay);
    ui.setOrthographicSize(5);
    main.AddToStack(ui);
    auto& canvas = MakeCanvas("Hud");
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&ui);
    canvas.setPlaneDistance(5);
    auto& title = MakeRect("Title", canvas.transform(), {0, 760}, {1000, 160})
                      .gameObject()
                      .AddComponent<engine::Text>();
    title.setText("Niveau <color=#F5C542>12</color>");
    title.setFontSize(90);
    title.setAlignment(engine::TextAlignment::Center);

    RunFrames(1);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(testsupport::MatchesReference(*image, "world"));

    // The background, the left cell's colour at its middle-left, and the raised middle cell over
    // its neighbours where they overlap (x = -0.75 units, between the cells' centres).
    ExpectColor(At(*image, 5, 5), {20, 24, 40, 255});
    ExpectColor(At(*image, 180 - 96 - 28, 320 + 64), Color32::From(colors[0]));
    ExpectColor(At(*image, 180 - 40, 320 + 64 + 30), Color32::From(colors[1]));
    // Flipped: the blue end of the gradient is on the left.
    const auto left = At(*image, 180 - 12, 320 - 205), right = At(*image, 180 + 12, 320 - 205);
    EXPECT_GT(left.b, left.r);
    EXPECT_GT(right.r, right.b);
}

TEST_F(RendererRenderTest, AScreenshotDrawnBandByBandIsTheWholeScreensPicture) {
    MakeCamera();
    // Bands are 240 rows: 640 rows are two whole bands and a short one. Tiles, text, a mask and a
    // stretched image cross both band edges.
    MakeTile("Upper", {0.3f, 1.25f, 0}, Color::FromBytes(200, 90, 40));
    MakeTile("Lower", {-0.7f, -2.5f, 0}, Color::FromBytes(60, 170, 90, 200));
    auto& canvas = MakeCanvas();
    auto& viewport = MakeRect("Viewport", canvas.transform(), {-150, 240}, {420, 360});
    viewport.gameObject().AddComponent<Image>().setColor(Color::white());
    viewport.gameObject().AddComponent<engine::Mask>().setShowMaskGraphic(false);
    auto& content = MakeRect("Content", viewport, {0, 0}, {900, 900}).gameObject().AddComponent<Image>();
    content.setSprite(ShapeSprites::RoundedRect(64, 64, 24));
    content.setType(Image::Type::Sliced);
    content.setColor(Color::FromBytes(30, 60, 220));
    auto& label = MakeRect("Label", canvas.transform(), {60, -480}, {700, 160}).gameObject().AddComponent<engine::Text>();
    label.setText("Bands 240");
    label.setFontSize(96);
    label.setColor(Color::white());
    RunFrames(1);

    const auto whole = render->CaptureScreen();
    ASSERT_TRUE(whole.has_value());
    test::TempFolder folder;
    const auto path = folder.path() / "bands.png";
    ASSERT_EQ(render->Screenshot(path), "");
    const auto banded = engine::PngCodec::Load(path);
    ASSERT_TRUE(banded.has_value());
    ASSERT_EQ(banded->width, whole->width);
    ASSERT_EQ(banded->height, whole->height);
    int differing = 0;
    for (int y = 0; y < whole->height; ++y)
        for (int x = 0; x < whole->width; ++x)
            differing += !(banded->At(x, y) == whole->At(x, y));
    EXPECT_EQ(differing, 0) << "no seam and no shift at a band's edge";
    // The screen drawn whole again afterwards is still the same.
    const auto again = render->CaptureScreen();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->pixels, whole->pixels);
}

TEST_F(RendererRenderTest, SortingLayerAndOrderDecideWhichSpriteIsOnTop) {
    engine::SortingLayer::Add("Booster");
    MakeCamera();
    auto& a = MakeTile("A", {0, 0, 0}, Color::red(), 5);
    auto& b = MakeTile("B", {0.2f, 0, 0}, Color::green(), 0);
    RunFrames(1);
    auto image = render->CaptureScreen();
    ExpectColor(At(*image, 190, 320), {255, 0, 0, 255});
    b.setSortingLayerName("Booster");
    image = render->CaptureScreen();
    ExpectColor(At(*image, 190, 320), {0, 255, 0, 255});
    // Same layer and order: the nearer one (smaller z in front of the camera) is drawn last.
    b.setSortingLayerName("Default");
    a.setSortingOrder(0);
    a.transform().setPosition({0, 0, -1});
    image = render->CaptureScreen();
    ExpectColor(At(*image, 190, 320), {255, 0, 0, 255});
}

TEST_F(RendererRenderTest, ACameraRendersIntoATextureThatAnImageShowsAndThatReadsBack) {
    auto texture = engine::RenderTexture::GetTemporary(128, 64, 16);
    auto& camGo = GameObject::Create("Board Camera");
    camGo.transform().setPosition({50, 0, -10});
    auto& camera = camGo.AddComponent<Camera>();
    camera.setOrthographicSize(1);
    camera.setBackgroundColor(Color::FromBytes(0, 0, 255));
    engine::SetCameraTarget(camera, texture);
    auto& tile = MakeTile("Far Tile", {50, 0, 0}, Color::FromBytes(255, 255, 0));
    tile.transform().setLocalScale({0.5f, 0.5f, 1});
    // A main camera elsewhere that sees none of it.
    MakeCamera();

    auto& canvas = MakeCanvas();
    auto& shown = MakeRect("Shown", canvas.transform(), {0, 0}, {384, 192})
                      .gameObject()
                      .AddComponent<engine::RawImage>();
    shown.setTexture(texture);

    RunFrames(1);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    // The raw image shows the board camera's picture: blue around a yellow middle.
    ExpectColor(At(*image, 180, 320), {255, 255, 0, 255}, 8);
    ExpectColor(At(*image, 180 - 60, 320), {0, 0, 255, 255}, 8);
    // The texture's own pixels after a read-back, and as PNG.
    ASSERT_TRUE(texture->ReadBack());
    ExpectColor(texture->GetPixel32(64, 32), {255, 255, 0, 255}, 8);
    ExpectColor(texture->GetPixel32(2, 2), {0, 0, 255, 255});
    const auto png = engine::EncodeToPNG(*texture);
    auto decoded = engine::PngCodec::Decode(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 128);
    EXPECT_EQ(decoded->height, 64);

    // Rendering the camera alone, then reading the active texture, sees a change at once.
    tile.setColor(Color::FromBytes(255, 0, 0));
    render->RenderCamera(camera);
    engine::RenderTexture::setActive(texture);
    auto copy = engine::Texture2D::Create(128, 64);
    ASSERT_TRUE(engine::ReadPixels(*copy, {0, 0, 128, 64}, 0, 0));
    engine::RenderTexture::setActive(nullptr);
    ExpectColor(copy->GetPixel32(64, 32), {255, 0, 0, 255}, 8);

    // Released and taken again at the same size: the same texture comes back.
    engine::RenderTexture::ReleaseTemporary(texture);
    EXPECT_EQ(engine::RenderTexture::GetTemporary(128, 64, 16), texture);
    EXPECT_NE(engine::RenderTexture::GetTemporary(64, 64, 16), texture);
}

TEST_F(RendererRenderTest, TexturesAreUploadedAgainWhenTheirPixelsAreApplied) {
    auto texture = engine::Texture2D::Create(2, 2);
    texture->Fill(Color::red());
    texture->Apply();
    auto& canvas = MakeCanvas();
    auto& shown = MakeRect("Shown", canvas.transform(), {0, 0}, {300, 300})
                      .gameObject()
                      .AddComponent<engine::RawImage>();
    shown.setTexture(texture);
    RunFrames(1);
    ExpectColor(At(*render->CaptureScreen(), 180, 320), {255, 0, 0, 255});
    // Written but not applied: the picture stays.
    texture->Fill(Color::green());
    ExpectColor(At(*render->CaptureScreen(), 180, 320), {255, 0, 0, 255});
    texture->Apply();
    ExpectColor(At(*render->CaptureScreen(), 180, 320), {0, 255, 0, 255});
}

TEST_F(RendererRenderTest, MasksClipTheirChildrenToTheirRectangle) {
    auto& canvas = MakeCanvas();
    auto& viewport = MakeRect("Viewport", canvas.transform(), {0, 0}, {300, 300});
    viewport.gameObject().AddComponent<Image>().setColor(Color::white());
    viewport.gameObject().AddComponent<engine::Mask>().setShowMaskGraphic(false);
    auto& content = MakeRect("Content", viewport, {0, 0}, {900, 900}).gameObject().AddComponent<Image>();
    content.setColor(Color::red());
    RunFrames(1);
    auto image = render->CaptureScreen();
    // 300 units are 100 pixels: red inside, the black of an empty screen outside.
    ExpectColor(At(*image, 180, 320), {255, 0, 0, 255});
    ExpectColor(At(*image, 180 + 45, 320 + 45), {255, 0, 0, 255});
    ExpectColor(At(*image, 180 + 60, 320), {0, 0, 0, 255});
    ExpectColor(At(*image, 180, 320 - 60), {0, 0, 0, 255});
}

TEST_F(RendererRenderTest, GreyscaleBlendTurnsColoursAndTexturesGrey) {
    auto& canvas = MakeCanvas();
    auto& flat =
        MakeRect("Flat", canvas.transform(), {-270, 0}, {300, 300}).gameObject().AddComponent<Image>();
    flat.setColor(Color::FromBytes(200, 40, 40));
    auto texture = engine::Texture2D::Create(4, 4);
    texture->Fill(Color::FromBytes(40, 200, 40));
    texture->Apply();
    auto& textured =
        MakeRect("Textured", canvas.transform(), {270, 0}, {300, 300}).gameObject().AddComponent<Image>();
    textured.setSprite(engine::Sprite::Create(texture));
    RunFrames(1);
    auto image = render->CaptureScreen();
    ExpectColor(At(*image, 90, 320), {200, 40, 40, 255});
    ExpectColor(At(*image, 270, 320), {40, 200, 40, 255});

    flat.SetMaterialFloat(engine::Material::kGreyscaleBlend, 1);
    textured.SetMaterialFloat(engine::Material::kGreyscaleBlend, 1);
    image = render->CaptureScreen();
    const int greyFlat = static_cast<int>(std::lround(0.299 * 200 + 0.587 * 40 + 0.114 * 40));
    const int greyTextured = static_cast<int>(std::lround(0.299 * 40 + 0.587 * 200 + 0.114 * 40));
    ExpectColor(At(*image, 90, 320), Color32(greyFlat, greyFlat, greyFlat, 255));
    ExpectColor(At(*image, 270, 320), Color32(greyTextured, greyTextured, greyTextured, 255));
    // Half way: half way.
    flat.SetMaterialFloat(engine::Material::kGreyscaleBlend, 0.5f);
    image = render->CaptureScreen();
    ExpectColor(At(*image, 90, 320),
                Color32((200 + greyFlat) / 2, (40 + greyFlat) / 2, (40 + greyFlat) / 2, 255));
}

TEST_F(RendererRenderTest, HeadlessRunsDrawOnlyWhenPixelsAreWanted) {
    MakeCamera();
    MakeTile("Tile", {0, 0, 0}, Color::white());
    RunFrames(10);
    EXPECT_EQ(render->stats().framesDrawn, 0u);

    test::TempFolder folder;
    const auto path = folder.path() / "shots" / "later.png";
    render->RequestScreenshot(path);
    RunFrames(1);
    EXPECT_EQ(render->stats().framesDrawn, 1u);
    EXPECT_FALSE(render->hasPendingScreenshot());
    auto saved = engine::PngCodec::Load(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 360);
    EXPECT_EQ(saved->height, 640);
    RunFrames(5);
    EXPECT_EQ(render->stats().framesDrawn, 1u);

    // A screenshot now draws at once.
    const auto now = folder.path() / "now.png";
    EXPECT_EQ(render->Screenshot(now), "");
    EXPECT_TRUE(engine::PngCodec::Load(now).has_value());
    EXPECT_EQ(render->stats().framesDrawn, 2u);
    // An unwritable path is reported, not thrown.
    EXPECT_NE(render->Screenshot("/proc/pellum/none.png"), "");
}

TEST_F(RendererRenderTest, TheScreenFollowsTheScreenSize) {
    engine::Screen::SetResolution(200, 300);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 300);
}

class NullRendererTest : public testsupport::RenderFixture {
protected:
    NullRendererTest() : RenderFixture(engine::RenderBackendKind::Null) {}
};

TEST_F(NullRendererTest, DrawsNothingAndRefusesScreenshots) {
    auto& canvas = MakeCanvas();
    MakeRect("Box", canvas.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
    RunFrames(3);
    EXPECT_FALSE(render->CaptureScreen().has_value());
    EXPECT_NE(render->Screenshot("/tmp/never.png"), "");
    // The whole path still runs when asked (a logic test may count draws).
    render->RenderFrame();
    EXPECT_GT(render->stats().graphics, 0u);
}

} // namespace

namespace {

// The window backend on SDL's dummy video driver: no display needed, but the real window path.
TEST(WindowBackendTest, OpensAPortraitWindowThatDrawsAndSetsTheScreenSize) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        engine::FrameLoop loop;
        engine::World world(loop);
        auto backend = engine::CreateRenderBackend(engine::RenderBackendKind::Window);
        if (backend->kind() != engine::RenderBackendKind::Window) GTEST_SKIP() << "no dummy video driver";
        EXPECT_TRUE(backend->presentsFrames());
        // Half the reference size (or less on a short display), portrait.
        EXPECT_LE(backend->width(), 540);
        EXPECT_NEAR(static_cast<float>(backend->height()) / backend->width(), 16.0f / 9.0f, 0.02f);
        EXPECT_EQ(engine::Screen::width(), backend->width());
        EXPECT_EQ(engine::Screen::height(), backend->height());
        engine::RenderSystem render(loop, std::move(backend));
        auto& go = GameObject::Create("Camera");
        auto& camera = go.AddComponent<Camera>();
        camera.setBackgroundColor(Color::FromBytes(10, 200, 30));
        loop.RunFrames(2); // events pumped, frames drawn and shown
        EXPECT_EQ(render.stats().framesDrawn, 2u);
        auto image = render.CaptureScreen();
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->At(3, 3), Color32(10, 200, 30, 255));
    }
    if (previous)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
