/*
 * Pins the colour arithmetic that needs no scene: hex codes and packed integers, channel
 * transforms, palette constants, and ColorHSV with its conversions and interpolation. Most
 * computed colours go through ExpectColor, which allows for rounding, while EXPECT_EQ marks values
 * that must come out exactly. ColorHSV holds its parts as fractions of 1, so a hue of 1 / 3 is 120
 * degrees.
 */
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "foundation/utils/ColorHSV.h"
#include "foundation/utils/ColorHelpers.h"
#include "foundation/utils/FlatUIColors.h"

namespace {
using namespace foundation;
using engine::Color;
using engine::Color32;

// Checks the channels one by one, so a failure names the one that is off. Failures are reported at
// the lines in here, which is why the table loop below adds a SCOPED_TRACE.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(ColorHelpersTest, HexCodes) {
    // The digits may follow "0x", "#" or both, in either case. Without alpha digits the alpha is
    // 1, and 80 reads as 128 / 255, slightly more than a half.
    const struct {
        const char* hex;
        Color expected;
    } cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"#EBE3D9", {235 / 255.0f, 227 / 255.0f, 217 / 255.0f, 1}},
        {"ebe3d9", {235 / 255.0f, 227 / 255.0f, 217 / 255.0f, 1}},
        {"0x#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"1234567", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}}, // alpha only at exactly eight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        ExpectColor(HexToColor(c.hex), c.expected);
    }
    // Three-digit shorthand is not expanded but refused, just like digits that are not
    // hexadecimal.
    EXPECT_THROW(HexToColor("#FFF"), std::invalid_argument);
    EXPECT_THROW(HexToColor("GG0000"), std::invalid_argument);

    EXPECT_EQ(ColorToHex(Color32(26, 188, 156, 255)), "1ABC9C");
    // The alpha of 0 leaves no trace in the text, so a trip through ColorToHex and back returns an
    // opaque colour.
    EXPECT_EQ(ColorToHex(Color32(0, 10, 255, 0)), "000AFF");
    ExpectColor(ToColor(0xFF8000FFu), {1, 128 / 255.0f, 0, 1});
    // With the top bit set the signed argument is negative, yet the red byte must still read as
    // FF.
    ExpectColor(ToColor(static_cast<std::int32_t>(0xFF8000FFu)), {1, 128 / 255.0f, 0, 1});
    ExpectColor(ToColor(0x00000080u), {0, 0, 0, 128 / 255.0f});
}

TEST(ColorHelpersTest, Transforms) {
    const Color c{0.2f, 0.4f, 0.6f, 0.5f};
    EXPECT_EQ(ChangeAlpha(c, 0.25f), Color(0.2f, 0.4f, 0.6f, 0.25f));
    // The three colour channels come from the second argument, the alpha from the first.
    EXPECT_EQ(ChangeColor(c, Color(1, 0, 0, 1)), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(Opaque(c), Color(0.2f, 0.4f, 0.6f, 1));
    ExpectColor(Invert(c), {0.8f, 0.6f, 0.4f, 0.5f});

    EXPECT_TRUE(IsApproximatelyBlack(Color(0, 0, 0, 0.3f)));
    EXPECT_FALSE(IsApproximatelyBlack(Color(0.01f, 0, 0, 1)));
    EXPECT_TRUE(IsApproximatelyWhite(Color::white()));
    EXPECT_TRUE(IsApproximatelyWhite(Color(1, 1, 1, 0)));
    EXPECT_FALSE(IsApproximatelyWhite(Color(1, 0, 0, 1))); // a sum of 1 is not white
    EXPECT_FALSE(IsApproximatelyWhite(Color(1, 1, 0.99f, 1)));

    // A negative factor scales towards black: 0.2 * (1 - 0.5) = 0.1. A positive one closes that
    // share of the gap to white: 0.2 + (1 - 0.2) * 0.5 = 0.6. The alpha stays.
    ExpectColor(ChangeColorBrightness(c, -0.5f), {0.1f, 0.2f, 0.3f, 0.5f});
    ExpectColor(ChangeColorBrightness(c, 0.5f), {0.6f, 0.7f, 0.8f, 0.5f});
    ExpectColor(ChangeColorBrightness(c, 0), c);
    ExpectColor(ChangeColorBrightness(c, 1), {1, 1, 1, 0.5f});
}

TEST(ColorHelpersTest, HsvPartsReplaced) {
    const Color red = Color::red();
    const ColorHSV green = H(red, 1 / 3.0f);
    ExpectColor(green.ToColor(), Color::green());
    ExpectColor(S(red, 0).ToColor(), Color::white());
    ExpectColor(V(red, 0.5f).ToColor(), {0.5f, 0, 0, 1});
}

TEST(ColorHelpersTest, PaletteIsOpaqueBytes) {
    ExpectColor(FlatUIColors::Emerald, HexToColor("2ECC71"));
    ExpectColor(FlatUIColors::Asbestos, HexToColor("7F8C8D"));
    ExpectColor(FlatUIColors::Pumpkin, HexToColor("D35400"));
    EXPECT_EQ(FlatUIColors::Turquoise.a, 1);
}

TEST(ColorHSVTest, ConstructorsClamp) {
    const ColorHSV f(1.5f, -0.5f, 0.5f);
    EXPECT_EQ(f.h, 1);
    EXPECT_EQ(f.s, 0);
    EXPECT_EQ(f.v, 0.5f);
    EXPECT_EQ(f.a, 1);
    // Integer arguments are taken as bytes: 51 / 255 = 0.2, and 510 / 255 = 2 is clamped to 1. The
    // literal type thus picks the scale, and ColorHSV(1, 1, 1) is nearly black while
    // ColorHSV(1.0f, 1.0f, 1.0f) is full red.
    const ColorHSV i(510, 255, 51, 0);
    EXPECT_EQ(i.h, 1);
    EXPECT_EQ(i.s, 1);
    EXPECT_FLOAT_EQ(i.v, 0.2f);
    EXPECT_EQ(i.a, 0);
    EXPECT_EQ(ColorHSV(0, 0, 0).a, 1);
    // From a colour the alpha is kept as it is.
    EXPECT_EQ(ColorHSV(Color(1, 0, 0, 2)).a, 2);
}

TEST(ColorHSVTest, RoundTripsThroughRgb) {
    // For 0.2, 0.4, 0.3 green is the largest and the spread is 0.2, so the hue is (2 + (0.3 - 0.2)
    // / 0.2) / 6 = 5 / 12 and the saturation 0.2 / 0.4. Grey and black have no hue, and 0 is
    // reported.
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 1, 0, 1}, 1 / 3.0f, 1, 1},
        {{0, 0, 1, 1}, 2 / 3.0f, 1, 1},
        {{1, 0, 1, 1}, 5 / 6.0f, 1, 1},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{0.2f, 0.4f, 0.3f, 0.7f}, 5 / 12.0f, 0.5f, 0.4f},
        {{0, 0, 0, 1}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.v, 1e-5f);
        ExpectColor(hsv.ToColor(), c.rgb);
        const Color implicitly = hsv;
        ExpectColor(implicitly, c.rgb);
    }
    // A full turn is red again.
    ExpectColor(ColorHSV(1.0f, 1.0f, 1.0f).ToColor(), Color::red());
}

TEST(ColorHSVTest, LerpTakesTheShortWayRound) {
    // From 0.9 to 0.1 the way across 1 is 0.2 long, so a quarter of it gives 0.95 and half wraps
    // to 0. A t outside 0..1 is clamped, as the last two cases show.
    const struct {
        float h1, h2, t, expected;
    } cases[] = {
        {0.9f, 0.1f, 0.5f, 0.0f},   {0.1f, 0.9f, 0.5f, 0.0f}, {0.1f, 0.3f, 0.5f, 0.2f},
        {0.9f, 0.1f, 0.25f, 0.95f}, {0.2f, 0.6f, 2.0f, 0.6f}, {0.2f, 0.6f, -1.0f, 0.2f},
    };
    for (const auto& c : cases) {
        const ColorHSV result =
            ColorHSV::Lerp(ColorHSV(c.h1, 1.0f, 1.0f, 0.2f), ColorHSV(c.h2, 1.0f, 1.0f, 0.2f), c.t);
        EXPECT_NEAR(result.h, c.expected, 1e-5f) << c.h1 << " -> " << c.h2 << " at " << c.t;
        // Both inputs have alpha 0.2, yet the result is opaque: a caller that fades must set the
        // alpha again afterwards.
        EXPECT_EQ(result.a, 1);
    }
    const ColorHSV mid = ColorHSV::Lerp(ColorHSV(0.0f, 0.0f, 0.0f), ColorHSV(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(mid.s, 0.5f);
    EXPECT_FLOAT_EQ(mid.v, 0.25f);
    // The colour form converts first: red to blue goes through magenta.
    const ColorHSV viaColours = ColorHSV::Lerp(Color::red(), Color::blue(), 0.5f);
    // Blue lies at 2 / 3, which is 1 / 3 back from red across zero; half of that is -1 / 6, or 5 /
    // 6 once wrapped.
    EXPECT_NEAR(viaColours.h, 5 / 6.0f, 1e-5f);
}

} // namespace
