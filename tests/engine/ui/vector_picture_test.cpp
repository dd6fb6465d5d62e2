// Vector pictures: the rasteriser's pixels, byte for byte, against a plain scan of every side of every
// outline on every sample row (the straightforward form of the same coverage rule).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/VectorPicture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::VectorPicture;
using engine::VectorShape;

// ---- the plain scan
constexpr int kSubRows = 4;

// The part of [x0, x1) over each pixel it reaches, times the weight, added to the row.
void PlainSpan(std::vector<float>& row, float x0, float x1, float weight) {
    const int width = static_cast<int>(row.size());
    x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
    x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
    if (!(x0 < x1)) return; // an end that is not a number adds nothing
    for (int x = static_cast<int>(std::floor(x0)); x < width && static_cast<float>(x) < x1; ++x) {
        const float left = std::max(x0, static_cast<float>(x));
        const float right = std::min(x1, static_cast<float>(x + 1));
        const bool whole = left == static_cast<float>(x) && right == static_cast<float>(x + 1);
        row[static_cast<std::size_t>(x)] += whole ? weight : (right - left) * weight;
    }
}

std::vector<float> PlainCoverage(const VectorShape& shape, int size) {
    std::vector<float> coverage(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0f);
    std::vector<float> row(static_cast<std::size_t>(size));
    std::vector<float> crossings;
    const float scale = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const float sampleY = (static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / kSubRows) / scale;
            crossings.clear();
            for (const auto& outline : shape.outlines) {
                const std::size_t n = outline.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const Vector2 a = outline[i];
                    const Vector2 b = outline[(i + 1) % n];
                    if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
                    const float t = (sampleY - a.y) / (b.y - a.y);
                    crossings.push_back((a.x + t * (b.x - a.x)) * scale);
                }
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                PlainSpan(row, crossings[i], crossings[i + 1], 1.0f / kSubRows);
            any = true;
        }
        if (!any) continue;
        std::copy(row.begin(), row.end(), coverage.begin() + static_cast<std::ptrdiff_t>(y) * size);
    }
    return coverage;
}

std::uint8_t PlainChannel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::vector<Color32> PlainRaster(const VectorPicture& picture, int size) {
    size = std::max(size, 1);
    std::vector<Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Color(0, 0, 0, 0));
    for (const auto& shape : picture.shapes) {
        const auto coverage = PlainCoverage(shape, size);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            engine::PaintOver(pixels[i], shape.color, coverage[i]);
    }
    std::vector<Color32> out;
    for (const Color& c : pixels)
        out.push_back({PlainChannel(c.r), PlainChannel(c.g), PlainChannel(c.b), PlainChannel(c.a)});
    return out;
}

// ---- pictures
VectorShape Shape(std::vector<std::vector<Vector2>> outlines, Color color) {
    VectorShape shape;
    shape.outlines = std::move(outlines);
    shape.color = color;
    return shape;
}

VectorPicture Badge() {
    VectorPicture p;
    p.shapes.push_back(Shape({VectorPicture::Ellipse({0.5f, 0.5f}, 0.48f, 0.48f)}, Color(0.9f, 0.7f, 0.1f, 1)));
    // A ring: the inner outline cuts a hole.
    p.shapes.push_back(Shape({VectorPicture::Ellipse({0.5f, 0.5f}, 0.4f, 0.4f),
                              VectorPicture::Ellipse({0.5f, 0.5f}, 0.33f, 0.33f)},
                             Color(1, 1, 1, 0.6f)));
    p.shapes.push_back(Shape({VectorPicture::Star({0.5f, 0.52f}, 5, 0.28f, 0.12f, 10)}, Color(0.8f, 0.1f, 0.2f, 1)));
    return p;
}

VectorPicture Awkward() {
    VectorPicture p;
    // Sides exactly on sample rows, flat sides, a side reaching past the square, a tilted ellipse and a
    // polygon clipped at the bottom-left corner.
    p.shapes.push_back(Shape({{{0.125f, 0.125f}, {0.875f, 0.125f}, {0.875f, 0.375f}, {0.5f, 0.375f},
                               {0.5f, 0.625f}, {0.125f, 0.625f}}},
                             Color(0.2f, 0.4f, 0.6f, 0.8f)));
    p.shapes.push_back(Shape({{{-0.3f, 0.2f}, {1.4f, 0.45f}, {0.6f, 1.3f}}}, Color(0.1f, 0.9f, 0.3f, 0.5f)));
    p.shapes.push_back(Shape({VectorPicture::Ellipse({0.7f, 0.7f}, 0.3f, 0.1f, 35, 17)}, Color(0, 0, 0, 1)));
    p.shapes.push_back(Shape({VectorPicture::RegularPolygon({0.05f, 0.05f}, 7, 0.25f, 3)}, Color(1, 0.5f, 0, 1)));
    // Two overlapping outlines of one shape, drawn in opposite directions.
    p.shapes.push_back(Shape({VectorPicture::RegularPolygon({0.4f, 0.6f}, 4, 0.2f, 45),
                              {{0.35f, 0.5f}, {0.35f, 0.9f}, {0.75f, 0.9f}, {0.75f, 0.5f}}},
                             Color(0.5f, 0.2f, 0.9f, 0.7f)));
    return p;
}

VectorPicture Degenerate() {
    VectorPicture p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.shapes.push_back(Shape({{}, {{0.5f, 0.5f}}, {{0.2f, 0.3f}, {0.8f, 0.3f}}}, Color(1, 0, 0, 1))); // no area
    // A point whose height is not a number (its sample rows once wrote outside the picture), a shape
    // drawn with a clear colour and one with a negative alpha.
    p.shapes.push_back(Shape({{{0.1f, 0.1f}, {0.9f, nan}, {0.5f, 0.9f}}}, Color(0, 1, 0, 1)));
    p.shapes.push_back(Shape({VectorPicture::Ellipse({0.5f, 0.5f}, 0.2f, 0.2f)}, Color(0, 0, 1, 0)));
    p.shapes.push_back(Shape({VectorPicture::Ellipse({0.3f, 0.3f}, 0.1f, 0.3f)}, Color(1, 1, 0, -0.5f)));
    return p;
}

TEST(VectorPictureTest, PixelsMatchAPlainScanOfEverySideByteForByte) {
    struct Case {
        std::string name;
        VectorPicture picture;
    };
    const std::vector<Case> cases = {{"badge", Badge()}, {"awkward", Awkward()}, {"degenerate", Degenerate()},
                                     {"empty", VectorPicture{}}};
    for (const auto& c : cases) {
        for (const int size : {1, 2, 7, 64, 129, 256}) {
            const auto texture = engine::RasterizeVectorPicture(c.picture, size);
            ASSERT_EQ(texture->width(), size);
            const auto expected = PlainRaster(c.picture, size);
            const auto& actual = texture->pixels32();
            ASSERT_EQ(actual.size(), expected.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < actual.size(); ++i)
                if (!(actual[i] == expected[i])) ++differing;
            EXPECT_EQ(differing, 0u) << c.name << " at " << size << " px";
        }
    }
}

TEST(VectorPictureTest, AShapeCoversItsInsideAndLeavesTheRestClear) {
    const auto texture = engine::RasterizeVectorPicture(Badge(), 64);
    // y up: row 0 is the bottom. The star's middle is red, the square's corners stay clear, the
    // ring's hole shows the disc under it.
    EXPECT_EQ(texture->pixels32()[0].a, 0);
    EXPECT_EQ(texture->pixels32()[64 * 64 - 1].a, 0);
    const Color32 middle = texture->pixels32()[33 * 64 + 32];
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 60);
}

} // namespace
