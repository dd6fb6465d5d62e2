/*
 * Builds the statistics card in code and wires its parts into a HomePanelStats, which later fills
 * in the values. The gauge, its helpers and the indicator share one origin, the middle of the
 * arc's base, so the indicator's path follows the drawn arc. The figures and the guess chart stand
 * in the right column. The chart's rows are not made here: the creator gets a template function
 * and calls it for each row when the widget refreshes.
 */
#include "screens/widgets/HomePanelStatsLayout.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Slider.h"
#include "screens/widgets/GuessBarCreator.h"
#include "screens/widgets/GuessBarHandler.h"
#include "screens/widgets/HomePanelStats.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens {

namespace {
using engine::Color;
using engine::Vector2;

// The gauge: a half ellipse whose left end lies kLeft from its centre and whose top kTop above it.
constexpr float kLeft = 110, kTop = 95, kThickness = 22;
// Sets only the sharpness of the arc: the ring width is scaled along with it, so the size on
// screen stays the same.
constexpr int kRingTexture = 256;
constexpr Vector2 kGaugeCentre{-115, -45};
// Row size and spacing also determine the chart's height, so changing them here keeps rows and
// chart in step.
constexpr Vector2 kChartRow{140, 14};
constexpr float kChartSpacing = 3;

// The upper half of a ring, for the arc of the gauge and its fill.
engine::Image& Arc(const char* name, engine::Transform& gauge, Color color, const char* colorName) {
    // kLeft and kTop describe the middle line of the band, so half the thickness is added outside:
    // 242 wide and 106 high. Raising the box by half its height, 53, puts its lower edge on the
    // gauge's origin.
    auto& rt = engine::MakeUiElement(name, gauge, {0, (kTop + kThickness / 2) / 2},
                                     {2 * kLeft + kThickness, kTop + kThickness / 2});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // Converts the thickness to texture pixels by the horizontal scale: 22 * 256 / 242 is about
    // 23.3.
    const float ringWidth = kThickness * kRingTexture / (2 * kLeft + kThickness);
    auto texture = engine::ShapeSprites::RingTexture(kRingTexture, ringWidth);
    // The half of 256 by 128 pixels is stretched to 242 by 106, which turns the round ring into a
    // half ellipse.
    image.setSprite(engine::Sprite::Create(texture, {0, kRingTexture / 2.0f, kRingTexture, kRingTexture / 2.0f}));
    image.setColor(color);
    image.setRaycastTarget(false);
    rt.gameObject().AddComponent<ui::ThemeHandlerImageColor>().colorName = colorName;
    return image;
}

// The label starts empty; HomePanelStats::Refresh writes the number.
engine::Text& Figure(const char* name, engine::Transform& parent, Vector2 position, Vector2 size, float fontSize) {
    auto& text = engine::MakeLabel(name, parent, "", position, size, fontSize, Color::FromBytes(0x4C, 0x4C, 0x4C));
    text.setFontStyle(engine::FontStyle::Bold);
    text.setRaycastTarget(false);
    text.gameObject().AddComponent<ui::ThemeHandlerTextColor>().colorName = "Text";
    return text;
}

engine::Text& Caption(const char* name, engine::Transform& parent, const char* key, Vector2 position, Vector2 size) {
    auto& text = ui::LocalizedLabel(name, parent, key, position, size, 24);
    text.setRaycastTarget(false);
    return text;
}

// A figure right-aligned before its caption, on one line of the card's right column.
engine::Text& FigureLine(const char* figure, const char* caption, const char* key, engine::Transform& card, float y) {
    // The figure's box spans x from -10 to 80 and the caption's starts at 85, so the right-aligned
    // number and the left-aligned caption meet with a gap of 5.
    auto& text = Figure(figure, card, {35, y}, {90, 48}, 36);
    text.setAlignment(engine::TextAlignment::Right);
    auto& label = Caption(caption, card, key, {165, y}, {160, 40});
    label.setAlignment(engine::TextAlignment::Left);
    // Longer captions of other languages run on to the right rather than onto a second line.
    label.setEnableWordWrapping(false);
    return text;
}

// One row of the small chart: a bar only, its length the row's share.
void BuildChartRow(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    // The row needs its own size, since the chart's layout group does not control the size of its
    // children.
    rt.setSizeDelta(kChartRow);
    auto& slider = root.AddComponent<engine::Slider>();
    auto& fill = engine::MakeUiElement("Fill", rt, {0, 0}, {0, 0});
    // Zero size with anchors at both corners makes the fill stretch over the row until the slider
    // sets its extent.
    fill.SetAnchors({0, 0}, {1, 1});
    auto& image = fill.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(32, 20, 6));
    image.setType(engine::Image::Type::Sliced);
    image.setRaycastTarget(false);
    slider.setFillRect(&fill);
    // Put on the root, where CreateGuessBars looks for it; otherwise it would add a handler
    // without slider or image. The two texts stay unset, so SetOrder only stores the step and
    // SetBar only moves the bar.
    auto& handler = root.AddComponent<foundation::GuessBarHandler>();
    handler.slider = &slider;
    handler.fillBar = &image;
}
} // namespace

HomePanelStats& MakeHomePanelStats(engine::Transform& parent, Vector2 position) {
    auto& card = engine::MakeUiElement("HomePanelStats", parent, position, {480, 260});
    auto& stats = card.gameObject().AddComponent<HomePanelStats>();

    // A node without size: the children's positions are offsets from the middle of the arc's base.
    // The arc reaches 121 to either side, from -236 to 6 on a card whose left edge is at -240.
    auto& gauge = engine::MakeUiElement("Gauge", card, kGaugeCentre, {0, 0});
    Arc("Track", gauge, Color::FromBytes(0xDC, 0xD6, 0xCE), "ButtonSecondary");
    auto& fill = Arc("Fill", gauge, Color::FromBytes(0x6A, 0xAA, 0x64), "Correct");
    // The fill has the same shape as the track and uncovers it around the middle of the base, over
    // the same half turn as the indicator. It starts at 0 until Refresh sets the win ratio.
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Radial180);
    fill.setFillOrigin(static_cast<int>(engine::Image::Origin180::Bottom));
    fill.setFillAmount(0);
    stats.winRateFill = &fill;
    // Refresh takes the gauge's measures from these two empty elements, 110 and 95. Moving them
    // shifts the indicator's path but not the drawn arc, so they have to keep to the constants.
    stats.leftHelper = &engine::MakeUiElement("LeftHelper", gauge, {-kLeft, 0}, {0, 0});
    stats.topHelper = &engine::MakeUiElement("TopHelper", gauge, {0, kTop}, {0, 0});
    // Placed at the left end, where IndicatorPosition puts a ratio of 0.
    auto& needle = engine::MakeUiElement("Indicator", gauge, {-kLeft, 0}, {34, 34});
    auto& dot = needle.gameObject().AddComponent<engine::Image>();
    dot.setSprite(engine::ShapeSprites::Circle(64));
    dot.setColor(Color::FromBytes(0x4C, 0x4C, 0x4C));
    dot.setRaycastTarget(false);
    needle.gameObject().AddComponent<ui::ThemeHandlerImageColor>().colorName = "Text";
    stats.indicator = &needle;
    stats.winRateText = &Figure("WinRateText", gauge, {0, 30}, {200, 62}, 48);
    Caption("WinRateCaption", gauge, "stats-win-rate", {0, -18}, {200, 40});

    stats.playedText = &FigureLine("PlayedText", "PlayedCaption", "played", card, 100);
    stats.avarageText = &FigureLine("AvarageText", "AvarageCaption", "stats-usual-guess", card, 55);

    constexpr float chartHeight = HomePanelStats::GuessStepCount * (kChartRow.y + kChartSpacing);
    // Seven rows of 14 + 3 make 119. Lowering the centre by half of that keeps the upper edge at
    // 28 for any number of rows.
    auto& chart = engine::MakeUiElement("GuessChart", card, {140, 28 - chartHeight / 2}, {kChartRow.x, chartHeight});
    auto& creator = chart.gameObject().AddComponent<foundation::GuessBarCreator>();
    // guessBarParent stays unset, so the rows are created under this object, where the layout
    // group stacks them.
    creator.guessBarTemplate = BuildChartRow;
    auto& layout = chart.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.setSpacing(kChartSpacing);
    // With control and expansion off, the rows keep the size set in BuildChartRow and are not
    // spread over the spare height.
    layout.setChildControlWidth(false);
    layout.setChildControlHeight(false);
    layout.setChildForceExpandWidth(false);
    layout.setChildForceExpandHeight(false);
    stats.guessBarCreator = &creator;
    return stats;
}

} // namespace screens
