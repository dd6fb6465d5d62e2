/*
 * Settles the splash theme from the stored preference, writing the configured default first when
 * none is stored, and hands it to the component once.
 */
#include "ui/theme/SplashThemePreference.h"

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/config/StandardSetupConfigData.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace ui {

namespace {
// Falls back to a default-constructed configuration when either the configs or their data are
// absent.
bool ConfiguredDarkModeDefault() {
    if (auto configs = foundation::KorvelFrameworkWrapper::Configs())
        if (auto data = configs->Data()) return data->IsDarkModeEnabled();
    return foundation::StandardSetupConfigData().IsDarkModeEnabled();
}
} // namespace

core::Task<ThemeType> ReadSplashTheme(core::CancellationToken token) {
    constexpr auto key = foundation::DataService::DarkModePreferenceKey;
    // Tests for the key, not its value: a stored 0 is a choice too and must not be replaced by the
    // default.
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetInt(key, ConfiguredDarkModeDefault() ? 1 : 0);
        engine::PlayerPrefs::Save();
        co_await core::Tasks::WaitForEndOfFrame(token);
    }
    co_return engine::PlayerPrefs::GetInt(key, 0) == 1 ? ThemeType::Dark : ThemeType::Light;
}

void SplashThemeComponent::Start() {
    StartAsync(this, GetCancellationTokenOnDestroy()).Forget();
}

// The token is cancelled on destruction; self is touched only if the read settled with a value.
core::Task<void> SplashThemeComponent::StartAsync(SplashThemeComponent* self, core::CancellationToken token) {
    auto theme = co_await core::Tasks::Settle(ReadSplashTheme(token));
    if (theme) self->OnThemeChanged(theme.Value());
}

} // namespace ui
