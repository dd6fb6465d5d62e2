/*
 * Paints a splash image with the first entry matching the theme, asking for the image only once a
 * match is found.
 */
#include "ui/theme/ThemeHandlerSplashImageColor.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/theme/ThemeColors.h"
#include "ui/theme/ThemeHandlers.h"

namespace ui {

// Looks again whenever the reference is empty, so a failed search is retried on the next call.
engine::Image* ThemeHandlerSplashImageColor::Target() {
    if (!image) image = GetComponent<engine::Image>();
    return image.Get();
}

void ThemeHandlerSplashImageColor::OnThemeChanged(ThemeType themeType) {
    for (const auto& detail : themeDetails)
        if (detail.themeType == themeType) {
            if (auto* target = Target()) target->setColor(detail.color);
            return;
        }
}

void ThemeHandlerSplashImageColor::SetInitialValues() {
    const auto* target = Target();
    themeDetails = {{ThemeType::Light, target ? target->color() : engine::Color::white()},
                    {ThemeType::Dark, ThemeColor(ThemeDarkColor)}};
}

} // namespace ui
