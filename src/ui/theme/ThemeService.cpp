/*
 * Turns the player's two stored switches into the theme pair that listeners receive. The theme is
 * cached in currentTheme_ by UpdateTheme, while the colour-blind flag is read afresh at each
 * signal.
 */
#include "ui/theme/ThemeService.h"

#include "foundation/data/DataService.h"

namespace ui {

void ThemeService::Construct(core::Optional<foundation::DataService> dataService,
                             core::Optional<core::SignalBus> signalBus) {
    dataService_ = dataService.Ptr();
    signalBus_ = signalBus.Ptr();
}

bool ThemeService::IsDarkModeEnabled() const {
    return dataService_ && dataService_->IsDarkModeEnabled();
}

bool ThemeService::IsColorBlindModeEnabled() const {
    return dataService_ && dataService_->IsColorBlindModeEnabled();
}

void ThemeService::UpdateTheme() {
    currentTheme_ = IsDarkModeEnabled() ? ThemeType::Dark : ThemeType::Light;
}

void ThemeService::FireThemeChangedSignal() {
    if (OnThemeChanged.HasHandlers()) OnThemeChanged.Invoke(currentTheme_, IsColorBlindModeEnabled());
}

// Updates before firing, because the signal carries the cached theme and would otherwise announce
// the old one.
void ThemeService::RefreshTheme() {
    UpdateTheme();
    FireThemeChangedSignal();
}

} // namespace ui
