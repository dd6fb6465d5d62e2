/*
 * Checks the icon painter byte by byte against a slow and simple one kept in the test. The
 * reference describes a shape as a function that tells whether a point is inside it, with
 * coordinates from -1 to 1, and its painter samples that function on a grid within each pixel to
 * get coverage and outline. Both painters receive the same shape and colour, and their pixel
 * arrays must be equal. A change to a shape, to the rim or to the arithmetic therefore has to be
 * made on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "foundation/utils/ColorHelpers.h"

namespace {

using engine::Color;

// The straightforward painter the icons were first drawn with: every sample asks every shape part
// through a function. The game's painter must give the same bytes.
namespace reference {
// A corner of a shape in the -1 to 1 square. Row 0 of the pixels lies at y near -1, so larger y
// means a later row.
struct P {
    float x, y;
};
using Inside = std::function<bool(float, float)>;

// Even-odd test: counts the edges crossed by a ray from the point towards larger x, and an odd
// count is inside. For the hammer's handle at (0, 0) the edge at x = 0.15 is crossed and the one
// at -0.15 is not, so the point is in.
Inside Polygon(std::vector<P> poly) {
    return [poly = std::move(poly)](float x, float y) {
        bool in = false;
        // j trails i and starts at the last point, which closes the outline without repeating the
        // first corner.
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const P& a = poly[i];
            const P& b = poly[j];
            // The first condition skips horizontal edges, whose ends are on the same side of y, so
            // the division never has a zero divisor. Comparing with > at both ends also makes a
            // shared corner count once.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
}
Inside Circle(float cx, float cy, float r) {
    // Compares squares, which needs no root. A point exactly on the circle is inside.
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// Centred on the origin, with r as the outer radius and the width measured inwards: Ring(0.9,
// 0.22) covers distances from 0.68 to 0.9.
Inside Ring(float r, float width) {
    return [=](float x, float y) {
        const float d = std::sqrt(x * x + y * y);
        return d <= r && d >= r - width;
    };
}
// Overlapping parts stay filled, whereas overlaps within one even-odd polygon would cancel out.
Inside Union(std::vector<Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Inside& part) { return part(x, y); });
    };
}
// Ten corners at steps of 36 degrees, alternating between the two radii. The first is at 90
// degrees, (0, outer), so one tip points towards larger y.
Inside Star(float outer, float inner) {
    std::vector<P> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Polygon(std::move(points));
}

Inside ShapeOf(const std::string& shape) {
    if (shape == "gem")
        return Polygon({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.9f, 0.15f}, {0, -0.85f}, {-0.9f, 0.15f}});
    if (shape == "bulb")
        return Union({Circle(0, 0.2f, 0.62f), Polygon({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.25f, -0.85f}, {-0.25f, -0.85f}})});
    if (shape == "cup")
        return Union({Polygon({{-0.7f, 0.75f}, {0.7f, 0.75f}, {0.45f, -0.1f}, {-0.45f, -0.1f}}),
                      Polygon({{-0.12f, -0.1f}, {0.12f, -0.1f}, {0.12f, -0.6f}, {-0.12f, -0.6f}}),
                      Polygon({{-0.5f, -0.6f}, {0.5f, -0.6f}, {0.5f, -0.85f}, {-0.5f, -0.85f}})});
    if (shape == "chest")
        return Union({Polygon({{-0.85f, 0.15f}, {0.85f, 0.15f}, {0.85f, -0.75f}, {-0.85f, -0.75f}}),
                      Polygon({{-0.85f, 0.25f}, {0.85f, 0.25f}, {0.7f, 0.65f}, {-0.7f, 0.65f}})});
    if (shape == "star") return Star(0.92f, 0.4f);
    if (shape == "hammer")
        return Union({Polygon({{-0.75f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.3f}, {-0.75f, 0.3f}}),
                      Polygon({{-0.15f, 0.3f}, {0.15f, 0.3f}, {0.15f, -0.85f}, {-0.15f, -0.85f}})});
    if (shape == "arrow")
        return Polygon({{-0.8f, 0.18f}, {0.1f, 0.18f}, {0.1f, 0.55f}, {0.85f, 0}, {0.1f, -0.55f}, {0.1f, -0.18f},
                        {-0.8f, -0.18f}});
    if (shape == "target") return Union({Ring(0.9f, 0.22f), Ring(0.55f, 0.2f), Circle(0, 0, 0.2f)});
    if (shape == "skip")
        return Union({Polygon({{-0.85f, 0.6f}, {0, 0}, {-0.85f, -0.6f}}), Polygon({{0, 0.6f}, {0.85f, 0}, {0, -0.6f}})});
    // The shackle is a ring moved up by 0.15 and cut off at y = 0. The body reaches up to 0.1, so
    // it covers the cut.
    if (shape == "lock")
        return Union({Polygon({{-0.7f, 0.1f}, {0.7f, 0.1f}, {0.7f, -0.85f}, {-0.7f, -0.85f}}),
                      [](float x, float y) { return y > 0 && Ring(0.55f, 0.2f)(x, y - 0.15f); }});
    // Any other name ends here as a coin, a disc of radius 0.55 inside a rim from 0.72 to 0.9.
    // "coin" has no branch of its own.
    return Union({Ring(0.9f, 0.18f), Circle(0, 0, 0.55f)});
}

// Takes 16 samples a pixel and asks the shape up to five times for each, so up to 80 calls a
// pixel. Keep the grouping of the float arithmetic: a different rounding can move a sample across
// an edge and change a byte.
std::vector<engine::Color32> Paint(const std::string& shape, Color fill) {
    const Inside inside = ShapeOf(shape);
    const int n = economy::CurrencyIconSprites::kSize;
    const Color outline = Color::Lerp(fill, Color::FromBytes(0x22, 0x22, 0x33), 0.55f);
    // The width of one pixel in shape coordinates, as the square is 2 wide. The rim is then 3.5
    // pixels at any size.
    const float unit = 2.0f / static_cast<float>(n);
    const float rim = unit * 3.5f;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(n * n));
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            int in = 0, edge = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, 0.125, 0.375, 0.625 and 0.875
                    // of the way across the pixel.
                    const float x = -1 + (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4) * unit;
                    const float y = -1 + (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4) * unit;
                    if (!inside(x, y)) continue;
                    ++in;
                    // A sample belongs to the outline when the shape ends within a rim's reach to
                    // the left, right, up or down. Diagonals are not tried.
                    if (!inside(x + rim, y) || !inside(x - rim, y) || !inside(x, y + rim) || !inside(x, y - rim))
                        ++edge;
                }
            }
            // Coverage becomes the alpha and the share of edge samples the blend: 8 samples
            // inside, 4 of them at the edge, give alpha 0.5 and a colour halfway to the outline.
            // An empty pixel avoids 0 / 0 and keeps the fill colour at alpha 0, and those hidden
            // colour bytes are compared too.
            const float coverage = static_cast<float>(in) / 16;
            const float t = in == 0 ? 0 : static_cast<float>(edge) / static_cast<float>(in);
            pixels[static_cast<std::size_t>(py * n + px)] =
                engine::Color32::From(Color::Lerp(fill, outline, t).WithAlpha(coverage));
        }
    }
    return pixels;
}
} // namespace reference

TEST(CurrencyIconSpritesTest, EveryShapePaintsTheReferenceBytes) {
    // Every shape the game knows, an unknown one (a coin), and colours light, dark and saturated.
    const std::vector<std::string> shapes = {"gem",    "bulb",   "cup",  "chest", "star", "hammer",
                                             "arrow",  "target", "skip", "lock",  "coin", "no-such-shape"};
    const std::vector<std::string> colours = {"#FFFFFF", "#FFC83D", "#3A7BD5", "#101010", "#E0406A"};
    // One colour a shape, each colour used: the reference painter is slow under the sanitizers.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::string& shape = shapes[i];
        // Twelve shapes share five colours in turn, so the hammer, sixth in the list, is white
        // again like the gem.
        const std::string& colour = colours[i % colours.size()];
        SCOPED_TRACE(shape + " " + colour);
        const auto sprite = economy::CurrencyIconSprites::Paint({shape, colour});
        ASSERT_NE(sprite, nullptr);
        // The name keeps the shape as it was asked for, even when an unknown one is painted as a
        // coin.
        EXPECT_EQ(sprite->name, "CurrencyIcon." + shape);
        const auto& painted = sprite->texture()->pixels32();
        const auto expected = reference::Paint(shape, foundation::HexToColor(colour));
        // Asserted, because the loop uses one index for both arrays.
        ASSERT_EQ(painted.size(), expected.size());
        std::size_t differing = 0, opaque = 0;
        for (std::size_t p = 0; p < painted.size(); ++p) {
            // Differences are counted, so a wrong shape gives one failure with a number instead of
            // one for each pixel.
            differing += painted[p] == expected[p] ? 0 : 1;
            opaque += expected[p].a == 255 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(opaque, 500u); // the comparison covers a real shape, not an empty texture
    }
}

TEST(CurrencyIconSpritesTest, NoShapeNoSpriteAndABadColourIsWhite) {
    EXPECT_EQ(economy::CurrencyIconSprites::Paint({"", "#FFFFFF"}), nullptr);
    core::LogCapture log;
    const auto sprite = economy::CurrencyIconSprites::Paint({"gem", "not a colour"});
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the colour 'not a colour' is not a colour code"));
    // The shape is still painted when the colour cannot be read; it must equal a white gem in
    // every byte.
    EXPECT_EQ(sprite->texture()->pixels32(), reference::Paint("gem", Color::white()));
}

} // namespace
