/*
 * Checks that the theme service takes its theme and colour-blind flag from the data service and
 * passes both to its listeners on a refresh. Construct supplies the data, Initialize reads the
 * starting theme silently, and RefreshTheme picks up later changes.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/widgets/PlayerDataFixture.h"
#include "ui/theme/ThemeService.h"

namespace {

using ui::ThemeType;

class ThemeServiceTest : public widgettest::PlayerDataFixture {
protected:
    ThemeServiceTest() { theme.Construct(core::Optional<foundation::DataService>(dataService)); }
    ui::ThemeService theme;
};

TEST_F(ThemeServiceTest, RefreshTellsListenersTheThemeAndColourBlindSwitch) {
    std::vector<std::pair<ThemeType, bool>> seen;
    auto handle = theme.OnThemeChanged.Add([&](ThemeType t, bool blind) { seen.emplace_back(t, blind); });
    theme.Initialize();
    EXPECT_EQ(theme.CurrentTheme(), ThemeType::Light);
    EXPECT_TRUE(seen.empty()) << "initialising only reads the switch";

    dataService->SetIsDarkModeEnabled(true);
    dataService->SetIsColorBlindModeEnabled(true);
    EXPECT_EQ(theme.CurrentTheme(), ThemeType::Light) << "the theme follows the switch at the next refresh";
    theme.RefreshTheme();
    EXPECT_EQ(theme.CurrentTheme(), ThemeType::Dark);
    EXPECT_TRUE(theme.IsColorBlindModeEnabled());
    // Two switches were changed, but listeners are called per refresh and not per switch, so one
    // call arrives.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(ThemeType::Dark, true));

    // Ends the listening. The refresh below still updates the theme, but the list stays at one
    // call.
    handle.Reset();
    dataService->SetIsDarkModeEnabled(false);
    theme.RefreshTheme();
    EXPECT_EQ(theme.CurrentTheme(), ThemeType::Light);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ThemeServiceWithoutDataTest, IsLightAndNotColourBlind) {
    ui::ThemeService theme;
    // An empty optional stands for no data service; both answers then take their defaults.
    theme.Construct({});
    theme.Initialize();
    EXPECT_EQ(theme.CurrentTheme(), ThemeType::Light);
    EXPECT_FALSE(theme.IsColorBlindModeEnabled());
}

} // namespace
