#pragma once
// The theme of the splash screen, read before any service exists: on a first start the stored
// dark-mode switch is missing and is fixed from the game configuration's default (saved, then one
// end of frame); later starts follow what is stored, whatever the configuration says.
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "ui/theme/ThemeType.h"

namespace ui {

// Dark only for a stored 1; fails with the token's cancellation.
core::Task<ThemeType> ReadSplashTheme(core::CancellationToken token);

// One colour entry of a splash component.
struct ThemeSplashColorDetail {
    ThemeType themeType = ThemeType::Light;
    engine::Color color = engine::Color::white();
};

// A splash component that takes that theme once, when it starts.
class SplashThemeComponent : public engine::Component {
public:
    virtual void OnThemeChanged(ThemeType themeType) = 0;

protected:
    void Start() override;

private:
    static core::Task<void> StartAsync(SplashThemeComponent* self, core::CancellationToken token);
};

} // namespace ui
