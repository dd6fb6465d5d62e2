#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Color.h"

namespace {

// What the conversion has always given: the library's rounding of the clamped channel.
std::uint8_t Rounded(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

TEST(Color32Test, ChannelsRoundAsTheLibraryRoundsThem) {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 1e-45f, 0.5f, 0.999999f,
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::min()};
    // Every channel's halfway point and the floats right around it, where a rounding slip would show.
    for (int k = 0; k < 255; ++k) {
        float v = (static_cast<float>(k) + 0.5f) / 255.0f;
        for (int step = 0; step < 4; ++step)
            v = std::nextafter(v, 0.0f);
        for (int step = 0; step < 9; ++step, v = std::nextafter(v, 1.0f))
            values.push_back(v);
    }
    for (int i = 0; i <= 255 * 16; ++i)
        values.push_back(static_cast<float>(i) / (255.0f * 16));
    for (const float v : values) {
        const auto c = engine::Color32::From({v, v, v, v});
        ASSERT_EQ(c.r, Rounded(v)) << v;
        ASSERT_EQ(c.a, Rounded(v)) << v;
    }
    const auto mixed = engine::Color32::From({0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(mixed, (engine::Color32{51, 102, 153, 204}));
}

} // namespace
