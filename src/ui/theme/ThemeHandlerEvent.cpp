/*
 * Lets ChooseThemeDetail pick one entry, then compares every entry with that choice by value to
 * decide which of its two events to raise.
 */
#include "ui/theme/ThemeHandlerEvent.h"

#include "ui/theme/ThemeDetails.h"

namespace ui {

// The reference points into the vector, so adding another entry may invalidate it; wire its events
// first.
ThemeHandlerEvent::ThemeDetails& ThemeHandlerEvent::AddThemeDetails(ThemeType themeType, bool isColorBlind) {
    auto& details = themeDetails.emplace_back();
    details.themeType = themeType;
    details.isColorBlind = isColorBlind;
    return details;
}

void ThemeHandlerEvent::OnThemeChanged(ThemeType themeType, bool isColorBlind) {
    const auto* chosen = ChooseThemeDetail(themeDetails, themeType, isColorBlind);
    if (!chosen) return;
    const ThemeType chosenTheme = chosen->themeType;
    const bool chosenColorBlind = chosen->isColorBlind;
    for (const auto& details : themeDetails) {
        if (details.themeType == chosenTheme && details.isColorBlind == chosenColorBlind)
            details.onThemeEnabled.Invoke();
        else
            details.onThemeDisabled.Invoke();
    }
}

} // namespace ui
