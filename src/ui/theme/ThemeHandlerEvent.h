#pragma once
// Turns theme changes into layout events, so a screen can switch whole objects on and off per theme
// and colour-blind mode. The entry chosen for the theme (see ChooseThemeDetail) and every entry equal to
// it (same theme and flag) raise onThemeEnabled; all the others raise onThemeDisabled.
#include <vector>

#include "core/events/Event.h"
#include "ui/theme/ThemeHandlerBase.h"

namespace ui {

class ThemeHandlerEvent : public ThemeHandlerBase {
public:
    struct ThemeDetails {
        ThemeType themeType = ThemeType::Light;
        core::Event<> onThemeEnabled;
        core::Event<> onThemeDisabled;
        bool isColorBlind = false;
    };

    std::vector<ThemeDetails> themeDetails;

    // Adds an entry and returns it, for layouts that wire its events.
    ThemeDetails& AddThemeDetails(ThemeType themeType, bool isColorBlind = false);
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
};

} // namespace ui
