#pragma once
#include "engine/math/Color.h"
#include "ui/theme/ThemeType.h"

namespace foundation {

// The bar colours of one theme and colour-blind setting.
struct GuessBarThemeSet {
    ui::ThemeType themeType = ui::ThemeType::Light;
    engine::Color regularFillColor = engine::Color::white();
    engine::Color mostGuessedFillColor = engine::Color::white();
    bool isColorBlind = false;
};

} // namespace foundation
