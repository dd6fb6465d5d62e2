/*
 * Turns the theme's colour table into the list of sets that GuessBarCreator searches by theme and
 * colour-blind setting.
 */
#include "screens/widgets/GuessBarColors.h"

#include "ui/theme/ThemeColorTable.h"

namespace foundation {

std::vector<GuessBarThemeSet> GuessBarThemeSetsFrom(const ui::ThemeColorTable& table) {
    std::vector<GuessBarThemeSet> sets;
    if (!table.Has("GuessBarFill") || !table.Has("GuessBarMostGuessed")) return sets;
    for (const auto theme : {ui::ThemeType::Light, ui::ThemeType::Dark}) {
        for (const bool colorBlind : {false, true}) {
            GuessBarThemeSet set;
            set.themeType = theme;
            set.isColorBlind = colorBlind;
            // A name can be present without a colour for this combination; the set then keeps its
            // default white, so four sets come back either way.
            set.regularFillColor = table.Color("GuessBarFill", theme, colorBlind).value_or(set.regularFillColor);
            set.mostGuessedFillColor =
                table.Color("GuessBarMostGuessed", theme, colorBlind).value_or(set.mostGuessedFillColor);
            sets.push_back(set);
        }
    }
    return sets;
}

} // namespace foundation
