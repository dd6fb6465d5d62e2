/*
 * Checks how colour strings become colours and how a JSON table of named theme colours is loaded
 * and queried. The shipped table is read through a content folder, while hand-written JSON and
 * missing sources exercise what gets refused. In the shipped-table test each name goes through
 * Details, and ChooseThemeDetail then picks one entry for a theme and a colour-blind flag.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "foundation/root/ContentFolder.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeColors.h"

using engine::Color;
using ui::ThemeType;

namespace {

TEST(ThemeColorsTest, ReadsSixAndEightDigitColoursAndRefusesTheRest) {
    EXPECT_EQ(ui::ParseThemeColor("#4C4C4C"), Color::FromBytes(0x4C, 0x4C, 0x4C));
    // The last two digits are alpha: hex 80 is 128 of 255, about half opaque.
    EXPECT_EQ(ui::ParseThemeColor("#ff000080"), Color::FromBytes(255, 0, 0, 128));
    // In turn: nothing at all, no leading #, five digits, letters outside hex, and ten digits.
    for (const char* bad : {"", "4C4C4C", "#4C4C4", "#GG0000", "#4C4C4C4C4C"})
        EXPECT_FALSE(ui::ParseThemeColor(bad)) << bad;
}

TEST(ThemeColorTableTest, TheShippedTableGivesEveryNameALightAndADarkColour) {
    const ui::ThemeColorTable table(
        std::make_shared<foundation::ContentFolder>(foundation::ContentFolder{PELLUM_CONTENT_DIR}));
    ASSERT_FALSE(table.Names().empty());
    for (const auto& name : table.Names()) {
        const auto details = table.Details(name);
        const auto* light = ui::ChooseThemeDetail(details, ThemeType::Light, false);
        const auto* dark = ui::ChooseThemeDetail(details, ThemeType::Dark, false);
        // Stops the test on a null pick before the dereferences below. The theme checks then catch
        // a pick that fell back to an entry of the other theme.
        ASSERT_TRUE(light && dark) << name;
        EXPECT_EQ(light->themeType, ThemeType::Light) << name;
        EXPECT_EQ(dark->themeType, ThemeType::Dark) << name;
    }
    // The letter states differ in colour-blind mode.
    const auto correct = table.Details("Correct");
    EXPECT_NE(ui::ChooseThemeDetail(correct, ThemeType::Light, true)->color,
              ui::ChooseThemeDetail(correct, ThemeType::Light, false)->color);
}

TEST(ThemeColorTableTest, MalformedEntriesAndDocumentsAreLeftOut) {
    // Of the five items under Good just the first is kept: Dusk is no theme, red is no colour
    // string, "yes" is not a boolean and 7 is not an object. One bad item does not cost the name
    // its good ones.
    const auto parsed = core::ParseJson(R"({"colors": {
        "Good": [{"themeType": "Dark", "color": "#010203", "isColorBlind": true},
                 {"themeType": "Dusk", "color": "#010203"},
                 {"themeType": "Light", "color": "red"},
                 {"themeType": "Light", "color": "#FFFFFF", "isColorBlind": "yes"},
                 7],
        "NotAList": {"themeType": "Light"}}})");
    ASSERT_TRUE(parsed);
    const auto table = ui::ThemeColorTable::FromJson(*parsed.value, "test");
    const auto good = table.Details("Good");
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].themeType, ThemeType::Dark);
    EXPECT_TRUE(good[0].isColorBlind);
    EXPECT_EQ(good[0].color, Color::FromBytes(1, 2, 3));
    EXPECT_FALSE(table.Has("NotAList"));
    EXPECT_TRUE(table.Details("Missing").empty());

    // An array as the root, an unreadable path and a null folder each give an empty table instead
    // of an error.
    EXPECT_TRUE(ui::ThemeColorTable::FromJson(core::Json::array(), "test").Names().empty());
    EXPECT_TRUE(ui::ThemeColorTable::FromFile("/nonexistent/colors.json").Names().empty());
    EXPECT_TRUE(ui::ThemeColorTable(nullptr).Names().empty());
}

} // namespace
