#pragma once
// Colours a splash-screen text before any service exists: reads the dark-mode preference itself and,
// on a first start, fixes it from the remote configuration's default.
#include <vector>

#include "engine/math/Color.h"
#include "ui/theme/SplashThemePreference.h"
#include "ui/theme/ThemeHandlers.h"
#include "ui/theme/ThemeType.h"

namespace ui {

class ThemeHandlerSplashTextColor : public SplashThemeComponent {
public:
    std::vector<ThemeSplashColorDetail> themeDetails;

    // The first entry of the theme, else the first entry; nothing when there are none.
    void OnThemeChanged(ThemeType themeType) override;
    void SetInitialValues();


private:

    ThemeTarget<engine::Text> target_;
};

} // namespace ui
