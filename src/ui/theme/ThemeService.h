#pragma once
// The light or dark theme (from the player's dark-mode switch) and the colour-blind mode. Listeners
// add themselves to OnThemeChanged while enabled; RefreshTheme, run after either switch changed, tells
// them the pair (theme, colour-blind).
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "foundation/data/DataService.h"
#include "ui/theme/ThemeType.h"

namespace ui {

class ThemeService : public core::IInitializable {
public:
    // Without the player data: light and not colour-blind.
    void Construct(core::Optional<foundation::DataService> dataService);

    void Initialize() override { UpdateTheme(); }

    ThemeType CurrentTheme() const { return currentTheme_; }
    void SetCurrentTheme(ThemeType theme) { currentTheme_ = theme; }
    bool IsDarkModeEnabled() const;
    bool IsColorBlindModeEnabled() const;
    const std::shared_ptr<foundation::DataService>& dataService() const { return dataService_; }

    core::Event<ThemeType, bool> OnThemeChanged;

    void UpdateTheme();
    void FireThemeChangedSignal();
    void RefreshTheme();

private:
    std::shared_ptr<foundation::DataService> dataService_;
    ThemeType currentTheme_ = ThemeType::Light;
};

} // namespace ui
