// A glyph page writes only the rows it has handed out, yet every texel a copy or a filter can reach
// (the glyph, its padding row and column, and everything below) must read back as written or as
// white and transparent: glyphs of several heights on several shelves, a taller glyph joining a shelf.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"

namespace {

using engine::GlyphAtlas;

struct Glyph {
    int width, height;
};

TEST(GlyphAtlasTest, TexelsAroundEverySlotReadAsWrittenOrWhiteAndClear) {
    // Widths that fill a shelf after a few glyphs, heights that grow within a shelf.
    const std::vector<Glyph> glyphs{{200, 10}, {150, 30}, {140, 20}, {100, 40}, {300, 12},
                                    {250, 50}, {20, 5},   {511, 60}, {60, 61}};
    GlyphAtlas atlas;
    std::vector<GlyphAtlas::Slot> slots;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph g = glyphs[i];
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(g.width) * g.height,
                                           static_cast<std::uint8_t>(i + 1));
        slots.push_back(atlas.Allocate(g.width, g.height));
        ASSERT_EQ(slots.back().page, 0) << "glyph " << i;
        atlas.Write(slots.back(), coverage.data(), g.width);
    }
    const engine::TextureView page = atlas.View(0);
    ASSERT_TRUE(page.hasTexels());
    std::vector<engine::Color32> row(static_cast<std::size_t>(page.width));
    int rowRead = -1;
    auto texel = [&](int x, int y) {
        if (y != rowRead) page.ReadRow(rowRead = y, row.data());
        return row[static_cast<std::size_t>(x)];
    };
    int top = 0; // rows from the bottom up to the highest slot's padding
    for (const auto& s : slots)
        top = std::max(top, s.y + s.height + 1);
    std::vector<int> owner(static_cast<std::size_t>(page.width) * top, 0);
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int y = slots[i].y; y < slots[i].y + slots[i].height; ++y)
            for (int x = slots[i].x; x < slots[i].x + slots[i].width; ++x)
                owner[static_cast<std::size_t>(y) * page.width + x] = static_cast<int>(i + 1);
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < page.width; ++x) {
            const engine::Color32 c = texel(x, y);
            const int o = owner[static_cast<std::size_t>(y) * page.width + x];
            ASSERT_EQ(c.r, 255) << x << "," << y;
            ASSERT_EQ(c.g, 255) << x << "," << y;
            ASSERT_EQ(c.b, 255) << x << "," << y;
            ASSERT_EQ(c.a, o) << x << "," << y; // coverage i + 1 inside glyph i, clear elsewhere
        }
}

} // namespace
