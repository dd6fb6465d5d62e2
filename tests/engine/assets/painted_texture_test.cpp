// Textures painted when first touched: they read, write and draw exactly like a texture painted at once,
// and the painter runs once, only when the pixels are needed.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Texture2D.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

// A pattern no two neighbours share, so a pixel written at the wrong place shows.
void Pattern(std::span<Color32> pixels, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                        static_cast<std::uint8_t>(x + y), 255);
}

// The same pixels written at once, the way textures were made before they could wait.
std::shared_ptr<Texture2D> PaintedAtOnce(int w, int h) {
    auto t = Texture2D::Create(w, h);
    std::vector<Color32> pixels(static_cast<std::size_t>(t->width() * t->height()));
    Pattern(pixels, t->width(), t->height());
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

std::vector<Color32> ViewPixels(const Texture2D& t) {
    const auto v = t.view();
    return {v.pixels, v.pixels + static_cast<std::size_t>(v.width * v.height)};
}

// Each first touch of a painted texture against the same touch of one painted at once.
TEST(PaintedTextureTest, EveryFirstTouchSeesThePaintedPixels) {
    struct Case {
        const char* name;
        std::function<std::vector<Color32>(Texture2D&)> touch;
    };
    const std::vector<Case> cases = {
        {"view", [](Texture2D& t) { return ViewPixels(t); }},
        {"pixels32", [](Texture2D& t) { return t.pixels32(); }},
        {"GetPixel32",
         [](Texture2D& t) {
             return std::vector<Color32>{t.GetPixel32(3, 2), t.GetPixel32(-1, 99)};
         }},
        {"GetPixels",
         [](Texture2D& t) {
             std::vector<Color32> out;
             for (const Color& c : t.GetPixels())
                 out.push_back(Color32::From(c));
             return out;
         }},
        {"GetPixelBilinear",
         [](Texture2D& t) { return std::vector<Color32>{Color32::From(t.GetPixelBilinear(0.4f, 0.7f))}; }},
        // A write lands on top of the painted pixels, not on a clear texture.
        {"SetPixel32",
         [](Texture2D& t) {
             t.SetPixel32(1, 1, Color32(1, 2, 3, 4));
             return t.pixels32();
         }},
        {"SetPixels block",
         [](Texture2D& t) {
             const std::vector<Color> block(2, Color(1, 0, 0, 1));
             t.SetPixels(4, 3, 2, 1, block);
             return t.pixels32();
         }},
        // A write of the wrong size is refused and leaves the painted pixels.
        {"SetPixels32 refused",
         [](Texture2D& t) {
             const std::vector<Color32> wrong(3);
             t.SetPixels32(wrong);
             return t.pixels32();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        auto lazy = Texture2D::CreatePainted(9, 5, [&runs](std::span<Color32> pixels, int w, int h) {
            ++runs;
            EXPECT_EQ(pixels.size(), static_cast<std::size_t>(w * h));
            Pattern(pixels, w, h);
        });
        auto eager = PaintedAtOnce(9, 5);
        // Size and version are known without painting; the version is that of a painted, applied texture.
        EXPECT_EQ(lazy->width(), 9);
        EXPECT_EQ(lazy->height(), 5);
        EXPECT_EQ(lazy->version(), eager->version());
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(c.touch(*lazy), c.touch(*eager));
        EXPECT_EQ(runs, 1);
        // Later reads see the same pixels without painting again.
        EXPECT_EQ(lazy->pixels32(), eager->pixels32());
        EXPECT_EQ(runs, 1);
    }
}

TEST(PaintedTextureTest, ClearingOrResizingNeverRunsThePainter) {
    int runs = 0;
    auto t = Texture2D::CreatePainted(4, 4, [&runs](std::span<Color32> pixels, int w, int h) {
        ++runs;
        Pattern(pixels, w, h);
    });
    t->Reinitialize(2, 3);
    EXPECT_EQ(t->pixels32(), std::vector<Color32>(6, Color32(0, 0, 0, 0)));
    EXPECT_EQ(runs, 0);
    // A size below 1 is raised to 1, as for any texture.
    auto tiny = Texture2D::CreatePainted(
        0, -3, [](std::span<Color32> pixels, int, int) { pixels[0] = Color32(9, 9, 9, 9); });
    EXPECT_EQ(tiny->pixels32(), std::vector<Color32>{Color32(9, 9, 9, 9)});
}

// The code-drawn shapes wait for their first read and then hold what painting them at once held.
TEST(PaintedTextureTest, ShapesMatchTheirPixelsPaintedAtOnce) {
    auto ring = engine::ShapeSprites::RingTexture(40, 5, Color(0.2f, 0.4f, 0.6f, 0.8f));
    auto gradient = engine::ShapeSprites::GradientTexture(3, 17, Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
    for (const auto* t : {ring.get(), gradient.get()}) {
        auto copy = Texture2D::Create(t->width(), t->height());
        copy->SetPixels32(t->pixels32());
        copy->Apply();
        EXPECT_EQ(copy->version(), t->version());
        EXPECT_EQ(ViewPixels(*copy), ViewPixels(*t));
    }
    EXPECT_EQ(ring->GetPixel32(20, 20), Color32(51, 102, 153, 0)); // the hole: the ring's colour, clear
    EXPECT_EQ(gradient->GetPixel32(1, 0), Color32::From(Color(1, 0, 0, 1)));
    EXPECT_EQ(gradient->GetPixel32(1, 16), Color32::From(Color(0, 0, 1, 0.5f)));
}

} // namespace
