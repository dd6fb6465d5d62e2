#pragma once
#include "ui/theme/ThemeType.h"

namespace ui {

// One theme change. Listeners hear changes through ThemeService::OnThemeChanged; this record is kept
// for code that wants to hold one change as a value.
struct ThemeChangedSignal {
    ThemeChangedSignal() = default;
    ThemeChangedSignal(ThemeType targetThemeType, bool isColorBlind)
        : CurrentThemeType(targetThemeType), IsColorBlind(isColorBlind) {}

    ThemeType CurrentThemeType = ThemeType::Light;
    bool IsColorBlind = false;
};

} // namespace ui
