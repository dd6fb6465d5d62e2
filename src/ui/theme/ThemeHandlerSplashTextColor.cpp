#include "ui/theme/ThemeHandlerSplashTextColor.h"

#include "core/tasks/Cancellation.h"
#include "core/tasks/Waits.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "ui/theme/ThemeColors.h"

namespace ui {

namespace {
bool RemoteDarkModeDefault() {
    if (auto configs = foundation::KorvelFrameworkWrapper::Configs())
        if (auto data = configs->Data()) return data->IsDarkModeEnabled();
    return foundation::StandardSetupConfigData().IsDarkModeEnabled();
}
} // namespace

void ThemeHandlerSplashTextColor::OnThemeChanged(ThemeType themeType) {
    if (themeDetails.empty()) return;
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

void ThemeHandlerSplashTextColor::Start() {
    StartAsync(this, GetCancellationTokenOnDestroy()).Forget();
}

core::Task<void> ThemeHandlerSplashTextColor::StartAsync(ThemeHandlerSplashTextColor* self,
                                                         core::CancellationToken token) {
    constexpr auto key = foundation::DataService::DarkModePreferenceKey;
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetInt(key, RemoteDarkModeDefault() ? 1 : 0);
        engine::PlayerPrefs::Save();
        try {
            co_await core::Tasks::WaitForEndOfFrame(token);
        } catch (const core::OperationCanceledException&) {
            co_return;
        }
    }
    self->OnThemeChanged(engine::PlayerPrefs::GetInt(key, 0) == 1 ? ThemeType::Dark : ThemeType::Light);
}

} // namespace ui
