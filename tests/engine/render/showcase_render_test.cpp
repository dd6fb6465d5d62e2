// A small showcase canvas drawn offscreen and compared with its reference picture.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeGraphic.h"
#include "support/ImageCompare.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ShapeGraphic;
using engine::ShapeSprites;
using engine::Text;
using engine::Vector2;

// Builds one canvas holding the main kinds of UI graphic and compares a capture of it with the
// stored picture named "showcase". The canvas is laid out in 1080 x 1920 units and the screen is
// 360 x 640 pixels, so three units make one pixel. Positions are offsets from the parent's centre
// with y pointing up. After a frame has run, the whole image is compared first and then one pixel
// is checked by arithmetic, which ties the nested alpha to numbers and not only to the picture.
class ShowcaseRenderTest : public testsupport::RenderFixture {};

TEST_F(ShowcaseRenderTest, ShowcaseCanvasMatchesItsReference) {
    auto& canvas = MakeCanvas();
    auto& root = canvas.transform();

    // Made first and as large as the canvas, so what follows is drawn over it and no pixel depends
    // on the clear colour.
    auto& bg = MakeRect("Background", root, {0, 0}, {1080, 1920}).gameObject().AddComponent<Image>();
    bg.setColor(Color::FromBytes(245, 240, 230));

    // A button: a sliced rounded rectangle with a bold label.
    auto& buttonRect = MakeRect("Button", root, {0, 650}, {640, 180});
    auto& button = buttonRect.gameObject().AddComponent<Image>();
    button.setSprite(ShapeSprites::RoundedRect(128, 128, 48));
    // Slicing stretches the middle and the edges but not the corners, so a square sprite can cover
    // 640 x 180 and keep its round corners.
    button.setType(Image::Type::Sliced);
    button.setColor(Color::FromBytes(60, 130, 230));
    auto& label = MakeRect("Label", buttonRect, {0, 0}, {640, 180}).gameObject().AddComponent<Text>();
    label.setText("<b>Play</b>");
    label.setFontSize(80);
    label.setAlignment(engine::TextAlignment::Center);
    label.setColor(Color::white());

    auto& accents = MakeRect("Accents", root, {0, 380}, {1000, 120}).gameObject().AddComponent<Text>();
    accents.setText("Événement, Größe, ñ, ç, à");
    accents.setFontSize(64);
    accents.setAlignment(engine::TextAlignment::Center);
    accents.setColor(Color::FromBytes(30, 30, 40));

    auto& circle = MakeRect("Circle", root, {-300, 80}, {260, 260}).gameObject().AddComponent<ShapeGraphic>();
    circle.setKind(ShapeGraphic::Kind::Ellipse);
    circle.setColor(Color::FromBytes(230, 80, 70));

    auto& ring = MakeRect("Ring", root, {0, 80}, {260, 260}).gameObject().AddComponent<ShapeGraphic>();
    ring.setKind(ShapeGraphic::Kind::Ellipse);
    // With an outline thickness the ellipse is a ring 24 units wide, which is 8 pixels on this
    // screen.
    ring.setOutlineThickness(24);
    ring.setColor(Color::FromBytes(40, 160, 90));

    auto& gradient =
        MakeRect("Gradient", root, {300, 80}, {260, 260}).gameObject().AddComponent<ShapeGraphic>();
    gradient.setCornerRadius(40);
    gradient.setFill(
        engine::ShapeFill::Vertical(Color::FromBytes(250, 200, 60), Color::FromBytes(160, 60, 200)));

    auto& fill = MakeRect("HalfFill", root, {-250, -300}, {300, 300}).gameObject().AddComponent<Image>();
    fill.setSprite(ShapeSprites::Circle(128));
    fill.setType(Image::Type::Filled);
    fill.setFillMethod(Image::FillMethod::Radial360);
    fill.setFillAmount(0.5f);
    fill.setColor(Color::FromBytes(50, 90, 160));

    // No sprite is set here, unlike on HalfFill, so filling is also covered for a plain coloured
    // image.
    auto& bar = MakeRect("HalfBar", root, {250, -300}, {360, 80}).gameObject().AddComponent<Image>();
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(Image::FillMethod::Horizontal);
    bar.setFillAmount(0.5f);
    bar.setColor(Color::FromBytes(20, 20, 20));

    // Nested groups: 0.5 x 0.5 leaves a quarter of the red over the background.
    auto& outer = MakeRect("Outer", root, {0, -650}, {900, 300});
    outer.gameObject().AddComponent<engine::CanvasGroup>().setAlpha(0.5f);
    auto& inner = MakeRect("Inner", outer, {0, 0}, {900, 300});
    inner.gameObject().AddComponent<engine::CanvasGroup>().setAlpha(0.5f);
    inner.gameObject().AddComponent<Image>().setColor(Color::red());

    RunFrames(1);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(testsupport::MatchesReference(*image, "showcase"));

    // The nested groups' quarter of red over the background (245, 240, 230).
    const auto px = image->At(180, 640 - (960 - 650) / 3);
    // The sample is the centre of Inner: 650 units below the middle is 310 above the bottom, 103
    // pixels, so row 537 from the top. Expected are 247.5, 180 and 172.5, and the tolerance of 3
    // absorbs the rounding of two alpha steps.
    EXPECT_NEAR(px.r, 245 + (255 - 245) * 0.25, 3);
    EXPECT_NEAR(px.g, 240 * 0.75, 3);
    EXPECT_NEAR(px.b, 230 * 0.75, 3);
}

} // namespace
