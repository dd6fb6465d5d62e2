// Both palettes follow the theme service the same way: start from its current pair, re-resolve and tell
// listeners on each announced change, and stop listening when gone.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardTheme.h"
#include "board/keyboard/KeyboardTheme.h"
#include "ui/theme/ThemeService.h"

namespace board {
namespace {

using ui::ThemeType;

// One colour whose built-in value differs between light and dark.
float Sample(const BoardPalette& p) { return p.background.r; }
float Sample(const KeyboardPalette& p) { return p.keyText.r; }

template <class Theme> class ThemedPaletteTest : public ::testing::Test {};
using Themes = ::testing::Types<BoardTheme, KeyboardTheme>;
TYPED_TEST_SUITE(ThemedPaletteTest, Themes);

TYPED_TEST(ThemedPaletteTest, FollowsTheServiceFromItsCurrentPairAndLetsGoWhenDestroyed) {
    const float dark = Sample(TypeParam::Resolve({}, ThemeType::Dark, false));
    const float light = Sample(TypeParam::Resolve({}, ThemeType::Light, false));
    ASSERT_NE(dark, light);

    auto service = std::make_shared<ui::ThemeService>();
    service->SetCurrentTheme(ThemeType::Dark);
    auto theme = std::make_unique<TypeParam>(service, nullptr, nullptr);
    EXPECT_EQ(theme->Theme(), ThemeType::Dark);
    EXPECT_FLOAT_EQ(Sample(theme->Palette()), dark);

    std::vector<float> heard;
    theme->OnPaletteChanged.Add([&](const auto& p) { heard.push_back(Sample(p)); }).Forget();
    service->OnThemeChanged.Invoke(ThemeType::Light, true);
    EXPECT_EQ(theme->Theme(), ThemeType::Light);
    EXPECT_TRUE(theme->IsColorBlind());
    EXPECT_FLOAT_EQ(Sample(theme->Palette()), light);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], light);

    theme.reset();
    EXPECT_FALSE(service->OnThemeChanged.HasHandlers());
    service->OnThemeChanged.Invoke(ThemeType::Dark, false);
}

TYPED_TEST(ThemedPaletteTest, WithoutAServiceTheThemeStaysLight) {
    TypeParam theme;
    EXPECT_EQ(theme.Theme(), ThemeType::Light);
    EXPECT_FALSE(theme.IsColorBlind());
    EXPECT_FLOAT_EQ(Sample(theme.Palette()), Sample(TypeParam::Resolve({}, ThemeType::Light, false)));
}

} // namespace
} // namespace board
