#pragma once
// The guess bars' colours as the theme's content names them: "GuessBarFill" and
// "GuessBarMostGuessed", one set per theme and colour-blind setting.
#include <vector>

#include "screens/widgets/GuessBarThemeSet.h"

namespace ui {
class ThemeColorTable;
}

namespace foundation {

// Light, light colour-blind, dark, dark colour-blind; empty when the table lacks either name.
std::vector<GuessBarThemeSet> GuessBarThemeSetsFrom(const ui::ThemeColorTable& table);

} // namespace foundation
