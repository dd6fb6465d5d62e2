#pragma once
// The light or dark theme (from the player's dark-mode switch) and the colour-blind mode. Listeners
// add themselves to OnThemeChanged; RefreshTheme, run after either switch changed, tells them the pair
// (theme, colour-blind) in the order they registered.
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/signals/SignalBus.h"
#include "foundation/data/DataService.h"
#include "ui/theme/ThemeType.h"

namespace ui {

class ThemeService : public core::IInitializable {
public:
    // Without the player data: light and not colour-blind.
    void Construct(core::Optional<foundation::DataService> dataService,
                   core::Optional<core::SignalBus> signalBus = {});

    void Initialize() override { UpdateTheme(); }

    // Light until initialised.
    ThemeType CurrentTheme() const { return currentTheme_; }
    void SetCurrentTheme(ThemeType theme) { currentTheme_ = theme; }
    // The preference "Korvel.DataService.IsDarkModeEnabled" is 1 (unset: the configuration's flag).
    bool IsDarkModeEnabled() const;
    bool IsColorBlindModeEnabled() const;
    const std::shared_ptr<foundation::DataService>& dataService() const { return dataService_; }
    const std::shared_ptr<core::SignalBus>& signalBus() const { return signalBus_; }

    core::Event<ThemeType, bool> OnThemeChanged;

    void UpdateTheme();
    // Nothing when no listener is registered.
    void FireThemeChangedSignal();
    void RefreshTheme();

private:
    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    ThemeType currentTheme_ = ThemeType::Light;
};

} // namespace ui
