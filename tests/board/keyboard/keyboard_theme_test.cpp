/*
 * Checks how the keyboard gets its colours. KeyboardTheme::Resolve takes a colour table, a theme
 * and the colour-blind flag, and gives back the colours for keys, enter, labels and target cells.
 * One test uses a small table that lacks most names, to see both the lookup and the built-in
 * looks. The other makes sure the shipped table has the names the keyboard asks for.
 */
#include <gtest/gtest.h>

#include "board/keyboard/KeyboardTheme.h"
#include "core/json/Json.h"
#include "ui/theme/ThemeColorTable.h"

namespace board {
namespace {

using level::TileStatus;
using ui::ThemeType;

// Channels run from 0 to 1, so they are scaled to 255 first. The tolerance of 0.6 absorbs rounding
// but not a difference of a whole step. Alpha is not compared.
void ExpectColor(engine::Color actual, int r, int g, int b) {
    EXPECT_NEAR(actual.r * 255, r, 0.6);
    EXPECT_NEAR(actual.g * 255, g, 0.6);
    EXPECT_NEAR(actual.b * 255, b, 0.6);
}

TEST(KeyboardThemeTest, KeysAndEnterTakeTheirColoursFromTheTableByThemeAndColourBlindMode) {
    const auto table = ui::ThemeColorTable::FromJson(core::ParseJson(R"({"colors":{
        "Correct":[{"themeType":"Light","color":"#00FF00"},
                   {"themeType":"Light","color":"#FF8000","isColorBlind":true}],
        "KeyDefault":[{"themeType":"Dark","color":"#101010"}]}})")
                                                         .value.value(),
                                                     "test");
    const auto light = KeyboardTheme::Resolve(table, ThemeType::Light, false);
    ExpectColor(light.Key(TileStatus::Correct), 0, 255, 0);
    // Enter has no entry of its own in this table: Available borrows the Correct colour, and
    // Disabled further down borrows KeyDefault.
    ExpectColor(light.Enter(EnterTileStatus::Available), 0, 255, 0);
    const auto colorBlind = KeyboardTheme::Resolve(table, ThemeType::Light, true);
    // #FF8000 is 255, 128, 0. Both Correct entries are for the Light theme, so the flag alone
    // picks this one over the green.
    ExpectColor(colorBlind.Key(TileStatus::Correct), 255, 128, 0);
    ExpectColor(colorBlind.TargetCell(TileStatus::Correct), 255, 128, 0);
    const auto dark = KeyboardTheme::Resolve(table, ThemeType::Dark, false);
    ExpectColor(dark.Key(TileStatus::None), 16, 16, 16);
    ExpectColor(dark.Enter(EnterTileStatus::Disabled), 16, 16, 16);
    // Names the table lacks keep distinct built-in looks.
    EXPECT_NE(light.Key(TileStatus::Wrong).r, light.Key(TileStatus::WrongPlace).r);
    // Only red is compared, so the two built-in label colours must differ in that channel.
    EXPECT_NE(light.KeyLabel(TileStatus::None).r, light.KeyLabel(TileStatus::Correct).r);
}

TEST(KeyboardThemeTest, TheShippedTableNamesEveryKeyboardColour) {
    const auto table = ui::ThemeColorTable::FromFile(std::string(PELLUM_CONTENT_DIR) + "/theme/colors.json");
    // Has asks for the name alone and does not show that a name covers both themes or the
    // colour-blind mode.
    for (const char* name :
         {KeyboardColorNames::KeyDefault, KeyboardColorNames::Correct, KeyboardColorNames::WrongPlace,
          KeyboardColorNames::Absent, KeyboardColorNames::KeyText, KeyboardColorNames::KeyTextOnColor,
          KeyboardColorNames::TargetHidden})
        EXPECT_TRUE(table.Has(name)) << name;
}

} // namespace
} // namespace board
