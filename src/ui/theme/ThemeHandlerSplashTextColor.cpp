/*
 * Colours a splash text from a list of entries, where the first entry doubles as the fallback for
 * a theme that has none.
 */
#include "ui/theme/ThemeHandlerSplashTextColor.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "ui/theme/ThemeColors.h"

namespace ui {

void ThemeHandlerSplashTextColor::OnThemeChanged(ThemeType themeType) {
    if (themeDetails.empty()) return;
    // front() needs the empty check above; a dark theme with just a light entry keeps this light
    // one.
    const ThemeSplashColorDetail* chosen = &themeDetails.front();
    for (const auto& detail : themeDetails)
        if (detail.themeType == themeType) {
            chosen = &detail;
            break;
        }
    if (auto* text = target_.Get(*this)) text->setColor(chosen->color);
}

void ThemeHandlerSplashTextColor::SetInitialValues() {
    themeDetails = {{ThemeType::Light, ThemeColor(ThemeLightTextColor)},
                    {ThemeType::Dark, ThemeColor(ThemeDarkColor)}};
}

} // namespace ui
