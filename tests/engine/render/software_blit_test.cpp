// The offscreen renderer's own copies: they must sample and blend as SDL's blitters do (the pixel
// centre's texel in 16.16 steps; tint, then "over" with integer division by 255), whether or not the
// copy is clipped and whether it walks the source's runs or its texels.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareBlit.h"

namespace {

using engine::Color32;
namespace sb = engine::softblit;

// A 7 x 5 picture with a clear column, an opaque run, half-transparent texels and a lone odd texel.
struct Picture {
    int width = 7, height = 5;
    std::vector<Color32> pixels; // rows bottom first
    Picture() {
        // Rows are the outer loop, so texel (x, y) lies at y * width + x with y = 0 at the bottom.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // White and opaque unless a test below replaces it. The odd texel sits in row 2 of
                // 5, the middle row, so it has the same row number counted from the top or the
                // bottom.
                Color32 c{255, 255, 255, 255};
                if (x == 0) c = {0, 0, 0, 0};
                if (x == 5) c = {40, 200, 90, 128};
                if (x == 6 && y == 2) c = {10, 20, 30, 255};
                pixels.push_back(c);
            }
    }
    // Hands out a raw pointer into pixels, so the picture must outlive the source and its vector
    // must not grow meanwhile.
    sb::Source source() const { return {pixels.data(), width, height}; }
};

// A target already filled with one opaque colour, so a pixel that was wrongly written shows up,
// and so does a blend that ignores what was there. The vector's size is written out and has to
// follow width and height if they change.
struct Screen {
    int width = 40, height = 30;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(40 * 30, 0xFF336699u);
    sb::Target target() { return {pixels.data(), width, height, width}; }
};

// SDL's scaled, tinted blend of one pixel, written out plainly.
std::uint32_t Reference(const Picture& p, const sb::Rect& src, const sb::Rect& dst, Color32 tint, int x, int y,
                        std::uint32_t d) {
    // Source texels per target pixel in 16.16 fixed point, rounded down. Seven texels shrunk to
    // three pixels give 458752 / 3 = 152917.
    const std::int64_t sx = (std::int64_t{src.w} << 16) / dst.w, sy = (std::int64_t{src.h} << 16) / dst.h;
    // The half step moves the sample to the pixel's centre. With the step of 152917 the three
    // pixels read columns 1, 3 and 5; without it they would read 0, 2 and 4.
    const int tx = src.x + static_cast<int>(((x - dst.x) * sx + sx / 2) >> 16);
    const int ty = src.y + static_cast<int>(((y - dst.y) * sy + sy / 2) >> 16);
    // Source rectangles count rows from the top while the picture stores them from the bottom, so
    // ty = 0 reads the last stored row.
    const Color32 t = p.pixels[static_cast<std::size_t>(p.height - 1 - ty) * p.width + tx];
    // Each product is cut down to a whole number before the next step, and the order matters for
    // an exact match: alpha 128 under a tint of 180 becomes 90, not 90.35.
    std::uint32_t r = t.r * tint.r / 255, g = t.g * tint.g / 255, b = t.b * tint.b / 255, a = t.a * tint.a / 255;
    // The colour is multiplied by its alpha here because the sum below adds it as it is. At 255
    // the multiplication would change nothing.
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    // Red is in the lowest byte and alpha in the highest, the layout that Pack has to produce for
    // the comparison to hold.
    const std::uint32_t dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF, da = d >> 24;
    // No channel can pass 255: the source part is at most a and the other at most 255 - a. An
    // untinted red of 40 at alpha 128 over 153 gives 20 + 76 = 96.
    return sb::Pack(Color32{static_cast<std::uint8_t>(r + (255 - a) * dr / 255),
                            static_cast<std::uint8_t>(g + (255 - a) * dg / 255),
                            static_cast<std::uint8_t>(b + (255 - a) * db / 255),
                            static_cast<std::uint8_t>(a + (255 - a) * da / 255)});
}

struct CopyCase {
    const char* name;
    sb::Rect src, dst, clip;
    Color32 tint;
};

TEST(SoftwareBlitTest, CopiesMatchSdlsBlendWhereverTheyAreClippedAndHoweverTheyAreScaled) {
    const CopyCase cases[] = {
        {"one to one", {0, 0, 7, 5}, {3, 4, 7, 5}, {0, 0, 40, 30}, {255, 255, 255, 255}},
        {"tinted and faded", {0, 0, 7, 5}, {3, 4, 7, 5}, {0, 0, 40, 30}, {200, 100, 50, 180}},
        {"magnified", {1, 1, 6, 3}, {2, 2, 31, 17}, {0, 0, 40, 30}, {255, 220, 180, 255}},
        {"shrunk", {0, 0, 7, 5}, {5, 5, 3, 2}, {0, 0, 40, 30}, {255, 255, 255, 255}},
        {"far past every edge", {0, 0, 7, 5}, {-300, -200, 700, 500}, {0, 0, 40, 30}, {90, 90, 255, 255}},
        {"inside a clip", {0, 0, 7, 5}, {-6, 1, 37, 23}, {4, 6, 13, 9}, {255, 255, 255, 200}},
    };
    const Picture picture;
    for (const CopyCase& c : cases) {
        // The same case must give the same pixels with and without the prepared runs, each time on
        // a fresh screen.
        for (const bool withRuns : {false, true}) {
            Screen screen;
            const sb::Runs runs(picture.source());
            sb::Copy(screen.target(), picture.source(), c.src, c.dst, c.tint, c.clip, withRuns ? &runs : nullptr);
            int drawn = 0;
            for (int y = 0; y < screen.height; ++y)
                for (int x = 0; x < screen.width; ++x) {
                    // Both rectangles are half open: a left edge of 3 and a width of 7 cover
                    // columns 3 to 9. Only pixels in both of them may change, and all others must
                    // keep the starting colour.
                    const bool inside = x >= c.dst.x && x < c.dst.x + c.dst.w && y >= c.dst.y &&
                                        y < c.dst.y + c.dst.h && x >= c.clip.x && x < c.clip.x + c.clip.w &&
                                        y >= c.clip.y && y < c.clip.y + c.clip.h;
                    const std::uint32_t expected =
                        inside ? Reference(picture, c.src, c.dst, c.tint, x, y, 0xFF336699u) : 0xFF336699u;
                    drawn += inside;
                    ASSERT_EQ(screen.pixels[static_cast<std::size_t>(y) * screen.width + x], expected)
                        << c.name << (withRuns ? " (runs)" : " (texels)") << " at " << x << "," << y;
                }
            // The count comes from the case's rectangles and not from what Copy wrote. It keeps a
            // case whose clip misses its target from passing without testing anything.
            EXPECT_GT(drawn, 0) << c.name;
        }
    }
}

// A picture of one colour kept as a byte of alpha a texel (glyph pages, shapes) draws exactly as the
// same texels kept as RGBA: every copy above, through its runs or its texels, and the fill test.
TEST(SoftwareBlitTest, APictureKeptAsAlphaDrawsAsItsRgbaTexels) {
    const int width = 7, height = 5;
    const Color32 colour{40, 200, 90, 255};
    std::vector<std::uint8_t> alpha;
    std::vector<Color32> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The same layout of columns as in Picture, but the lone texel has alpha 7, so a
            // nearly clear texel is covered as well.
            const std::uint8_t a = x == 0 ? 0 : x == 5 ? 128 : (x == 6 && y == 2) ? 7 : 255;
            alpha.push_back(a);
            rgba.push_back({colour.r, colour.g, colour.b, a});
        }
    // No RGBA pixels are given: the source holds one alpha byte a texel and a single colour for
    // them all.
    const sb::Source kept{nullptr, width, height, alpha.data(), colour};
    const sb::Source plain{rgba.data(), width, height};
    const sb::Rect whole{0, 0, 7, 5};
    const struct {
        sb::Rect src, dst, clip;
        Color32 tint;
    } copies[] = {
        {whole, {3, 4, 7, 5}, {0, 0, 40, 30}, {255, 255, 255, 255}},
        {{1, 1, 6, 3}, {2, 2, 31, 17}, {0, 0, 40, 30}, {255, 220, 180, 200}},
        {whole, {5, 5, 3, 2}, {0, 0, 40, 30}, {90, 90, 255, 255}},
        {whole, {-6, 1, 37, 23}, {4, 6, 13, 9}, {255, 255, 255, 200}},
    };
    for (const auto& c : copies)
        for (const bool withRuns : {false, true}) {
            Screen a, b;
            const sb::Runs keptRuns(kept), plainRuns(plain);
            sb::Copy(a.target(), kept, c.src, c.dst, c.tint, c.clip, withRuns ? &keptRuns : nullptr);
            sb::Copy(b.target(), plain, c.src, c.dst, c.tint, c.clip, withRuns ? &plainRuns : nullptr);
            // Whole screens are compared, so pixels outside the clip have to agree too.
            ASSERT_EQ(a.pixels, b.pixels) << (withRuns ? "runs" : "texels");
        }
    Color32 x, y;
    for (const sb::Rect& r : {sb::Rect{1, 0, 4, 5}, sb::Rect{0, 0, 4, 5}, sb::Rect{4, 0, 3, 5}}) {
        const bool keptFill = sb::UniformOpaque(kept, r, {255, 255, 255, 255}, x);
        ASSERT_EQ(keptFill, sb::UniformOpaque(plain, r, {255, 255, 255, 255}, y));
        // The colour is compared only when a fill was reported; otherwise nothing is assumed about
        // what the call left in x and y.
        if (keptFill) EXPECT_EQ(sb::Pack(x), sb::Pack(y));
    }
}

TEST(SoftwareBlitTest, AFullyTransparentTintLeavesThePictureAlone) {
    const Picture picture;
    Screen screen;
    // Even opaque texels end up with alpha 0 under this tint, so the blend must return the
    // target's own value everywhere.
    sb::Copy(screen.target(), picture.source(), {0, 0, 7, 5}, {0, 0, 40, 30}, {255, 255, 255, 0}, {0, 0, 40, 30});
    for (std::uint32_t p : screen.pixels)
        ASSERT_EQ(p, 0xFF336699u);
}

TEST(SoftwareBlitTest, OnlyAnOpaqueRectangleOfOneColourIsAFill) {
    const Picture picture;
    Color32 colour;
    // Columns 1 to 4 are opaque white, so the reported colour is the tint itself.
    ASSERT_TRUE(sb::UniformOpaque(picture.source(), {1, 0, 4, 5}, {200, 100, 50, 255}, colour));
    EXPECT_EQ(sb::Pack(colour), sb::Pack(Color32{200, 100, 50, 255}));
    EXPECT_FALSE(sb::UniformOpaque(picture.source(), {1, 0, 4, 5}, {200, 100, 50, 254}, colour)) << "faded";
    EXPECT_FALSE(sb::UniformOpaque(picture.source(), {0, 0, 4, 5}, {255, 255, 255, 255}, colour)) << "clear column";
    EXPECT_FALSE(sb::UniformOpaque(picture.source(), {4, 0, 3, 5}, {255, 255, 255, 255}, colour)) << "mixed";
    EXPECT_FALSE(sb::UniformOpaque(picture.source(), {5, 0, 3, 5}, {255, 255, 255, 255}, colour)) << "outside";
}

} // namespace
