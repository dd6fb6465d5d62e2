// Held direct copies leave alone the pixels a later opaque copy paints over: the picture must be the one
// drawing every copy in order gives, with scaled, clipped, tinted and half-transparent copies stacked
// over each other and over the clear.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/CopyQueue.h"

namespace {

using engine::Color32;
namespace sb = engine::softblit;

// 9 x 8: rows 0-1 and 7 (from the top) have a clear and a half-transparent texel, the rows between are
// opaque across, one of them in a second colour.
std::vector<Color32> PictureTexels() {
    std::vector<Color32> texels;
    for (int y = 0; y < 8; ++y) // rows bottom first
        for (int x = 0; x < 9; ++x) {
            const int top = 7 - y;
            Color32 c{200, 180, 90, 255};
            if ((top < 2 || top == 7) && x == 0) c = {0, 0, 0, 0};
            if ((top < 2 || top == 7) && x == 8) c = {40, 200, 90, 128};
            if (top == 4) c = {10, 20, 30, 255};
            texels.push_back(c);
        }
    return texels;
}

TEST(CopyQueueTest, HeldCopiesDrawTheSamePixelsAsCopiesInOrder) {
    const std::vector<Color32> texels = PictureTexels();
    const sb::Source source{texels.data(), 9, 8};
    const sb::Runs runs(source);
    const int w = 64, h = 48;
    const sb::Rect all{0, 0, w, h};
    struct Step {
        sb::Rect src, dst, clip;
        Color32 tint;
    };
    const std::vector<Step> steps = {
        {{0, 0, 9, 8}, {4, 4, 30, 26}, all, {255, 255, 255, 255}},
        {{0, 0, 9, 8}, {4, 4, 30, 26}, all, {90, 120, 250, 255}},    // the same place, tinted: hides most
        {{2, 1, 5, 6}, {20, 10, 37, 31}, {0, 12, 50, 30}, {255, 255, 255, 200}}, // half-transparent, clipped
        {{0, 0, 9, 8}, {-6, 30, 40, 24}, all, {255, 255, 255, 255}}, // past the edge
        {{1, 2, 7, 5}, {10, 0, 9, 20}, all, {30, 200, 60, 255}},     // shrunk across, stretched down
        {{0, 0, 9, 8}, {28, 8, 18, 16}, all, {255, 255, 255, 255}},
    };
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(w) * h, 0xFF123456u);
    const sb::Target expectedTarget{expected.data(), w, h, w};
    for (const Step& s : steps)
        sb::Copy(expectedTarget, source, s.src, s.dst, s.tint, s.clip, &runs);

    std::vector<std::uint32_t> actual(static_cast<std::size_t>(w) * h, 0xFFFFFFFFu);
    const sb::Target actualTarget{actual.data(), w, h, w};
    sb::CopyQueue queue;
    queue.SetClear(0xFF123456u);
    for (int round = 0; round < 2; ++round) { // the second round finds the opaque rows it found before
        for (const Step& s : steps)
            queue.Add({source, s.src, s.dst, s.clip, s.tint, &runs, 7, 1});
        EXPECT_FALSE(queue.empty());
        queue.Draw(actualTarget);
        EXPECT_TRUE(queue.empty());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(actual[static_cast<std::size_t>(y) * w + x], expected[static_cast<std::size_t>(y) * w + x])
                    << "pixel " << x << "," << y << " in round " << round;
        queue.SetClear(0xFF123456u);
    }
}

TEST(CopyQueueTest, OpaqueRowsAreTheLongestBandOpaqueAcrossTheSpan) {
    const std::vector<Color32> texels = PictureTexels();
    const sb::Source source{texels.data(), 9, 8};
    const sb::Runs runs(source);
    const sb::OpaqueRows whole = sb::FindOpaqueRows(source, {0, 0, 9, 8}, runs);
    EXPECT_EQ(whole.first, 2);
    EXPECT_EQ(whole.end, 7);
    // Inside the clear and half-transparent columns every row is opaque.
    const sb::OpaqueRows inner = sb::FindOpaqueRows(source, {1, 0, 7, 8}, runs);
    EXPECT_EQ(inner.first, 0);
    EXPECT_EQ(inner.end, 8);
    // A copy that is not opaque hides nothing.
    const sb::Rect none = sb::OpaqueRect({nullptr, 64, 48, 64}, {0, 0, 9, 8}, {0, 0, 18, 16},
                                         {255, 255, 255, 254}, {0, 0, 64, 48}, whole);
    EXPECT_EQ(none.w, 0);
}

} // namespace
