#include "ui/theme/ThemeHandlerSplashImageColor.h"

#include "core/tasks/Settle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/theme/SplashThemePreference.h"
#include "ui/theme/ThemeColors.h"
#include "ui/theme/ThemeHandlers.h"

namespace ui {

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

void ThemeHandlerSplashImageColor::Start() {
    StartAsync(this, GetCancellationTokenOnDestroy()).Forget();
}

core::Task<void> ThemeHandlerSplashImageColor::StartAsync(ThemeHandlerSplashImageColor* self,
                                                          core::CancellationToken token) {
    auto theme = co_await core::Tasks::Settle(ReadSplashTheme(token));
    if (theme) self->OnThemeChanged(theme.Value());
}

} // namespace ui
