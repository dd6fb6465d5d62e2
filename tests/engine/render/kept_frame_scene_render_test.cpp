// Scenes drawn frame after frame on the offscreen screen, which redraws only where a frame changed:
// each frame must read exactly as the same frame drawn whole. Sprites that move and grow or shrink
// (stretched copies, and shrunk ones that go through SDL), a fading group, a clipped child sliding
// under its mask, a sliced panel, and text that keeps asking for new glyphs so its glyph page grows.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRendererBackend.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class KeptFrameSceneTest : public testsupport::RenderFixture {};

// Each round changes at most one thing, runs the loop once and captures twice: first with the kept
// frame in use, then after an invalidation that forces a whole redraw. The scene does not advance
// between the captures, so a differing pixel can only come from the partial redraw.
TEST_F(KeptFrameSceneTest, FramesDrawnWhereTheyChangedReadAsFramesDrawnWhole) {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.setIsMain(true);
    camera.setOrthographicSize(5);
    camera.setBackgroundColor(Color::FromBytes(20, 24, 40));

    std::vector<engine::SpriteRenderer*> tiles;
    for (int i = 0; i < 4; ++i) {
        auto& go = GameObject::Create("Tile");
        // The tiles start at x -2, -0.7, 0.6 and 1.9.
        go.transform().setPosition({-2.0f + 1.3f * i, 2, 0});
        auto& sr = go.AddComponent<engine::SpriteRenderer>();
        sr.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 20));
        sr.setColor(Color::FromBytes(static_cast<std::uint8_t>(60 * i), 170, 100));
        tiles.push_back(&sr);
    }

    engine::Canvas& canvas = MakeCanvas();
    auto& group = MakeRect("Group", canvas.transform(), {0, -300}, {900, 300});
    auto& groupAlpha = group.gameObject().AddComponent<engine::CanvasGroup>();
    auto& panel = group.gameObject().AddComponent<engine::Image>();
    panel.setSprite(engine::ShapeSprites::RoundedRect(96, 96, 30));
    panel.setType(engine::Image::Type::Sliced);
    panel.setColor(Color::FromBytes(240, 230, 210, 220));
    auto& window = MakeRect("Window", canvas.transform(), {-200, 300}, {300, 200});
    window.gameObject().AddComponent<engine::RectMask2D>();
    auto& slider = MakeRect("Slider", window, {0, 0}, {160, 160});
    auto& sliderImage = slider.gameObject().AddComponent<engine::Image>();
    sliderImage.setSprite(engine::ShapeSprites::Circle(64));
    sliderImage.setColor(Color::FromBytes(200, 60, 60));
    auto& label = MakeRect("Label", group, {0, 0}, {800, 200});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.setFontSize(90);
    text.setColor(Color::FromBytes(30, 30, 30));

    // A cast to a reference throws if the backend is of another type, so the test fails here
    // instead of going on without damage figures.
    auto& backend = dynamic_cast<engine::SdlRendererBackend&>(render->backend());
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int partial = 0, untouched = 0;
    // Six rounds of the six cases below.
    for (int frame = 0; frame < 36; ++frame) {
        // Some frames change nothing; the others move, scale, fade or retype something.
        switch (frame % 6) {
        // The start moves on by six each round, so five characters never overlap the last five:
        // ABCDE, then GHIJK, up to efghi at frame 30. That keeps new glyphs coming.
        case 0:
            text.setText(glyphs.substr(static_cast<std::size_t>(frame) % glyphs.size(), 5));
            break;
        // Tiles 0 and 2 are narrowed and 1 and 3 widened, at frames 1, 7, 13 and 19. Frames 25 and
        // 31 set tiles 0 and 1 to the scale they already have.
        case 1:
            tiles[static_cast<std::size_t>(frame / 6 % 4)]->transform().setLocalScale(
                Vector3{frame % 12 == 1 ? 0.3f : 1.6f, 1, 1});
            break;
        case 2:
            slider.setAnchoredPosition(Vector2{-180.0f + 13.0f * frame, 10.0f * (frame % 5)});
            break;
        // Alternates between faded and opaque, so each visit really changes the group.
        case 3:
            groupAlpha.setAlpha(frame % 12 == 3 ? 0.45f : 1.0f);
            break;
        case 4:
            tiles[0]->transform().setPosition({-2.0f + 0.07f * frame, 2.0f - 0.05f * frame, 0});
            break;
        default:
            break;
        }
        loop.RunFrame();
        const auto kept = render->CaptureScreen();
        // Read before the second capture, which redraws everything and would replace this
        // rectangle with the whole screen.
        const engine::softblit::Rect damage = backend.lastDamage();
        // The whole redraw also becomes the kept frame that the next round is compared with.
        render->backend().InvalidateScreen();
        const auto whole = render->CaptureScreen();
        ASSERT_TRUE(kept && whole);
        ASSERT_EQ(kept->pixels.size(), whole->pixels.size());
        for (int y = 0; y < kept->height; ++y)
            for (int x = 0; x < kept->width; ++x)
                ASSERT_EQ(std::memcmp(&kept->pixels[(static_cast<std::size_t>(y) * kept->width + x) * 4],
                                      &whole->pixels[(static_cast<std::size_t>(y) * kept->width + x) * 4], 4),
                          0)
                    << "pixel " << x << "," << y << " of frame " << frame;
        // The first frame has nothing to build on, so it is compared but not counted.
        if (frame == 0) continue;
        // An empty rectangle means nothing was redrawn; one as large as the screen counts as
        // neither.
        if (damage.w * damage.h == 0) ++untouched;
        else if (damage.w * damage.h < kept->width * kept->height) ++partial;
    }
    // Frames 5, 11, 17, 23, 29 and 35 change nothing, which leaves one to spare. These two
    // minimums stop the test from passing when every frame is simply drawn whole.
    EXPECT_GE(untouched, 5);
    EXPECT_GE(partial, 20);
}

} // namespace
