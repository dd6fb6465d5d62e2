#pragma once
// Colours a splash-screen text before any service exists: reads the dark-mode preference itself and,
// on a first start, fixes it from the remote configuration's default.
#include <vector>

#include "core/tasks/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "ui/theme/ThemeHandlers.h"
#include "ui/theme/ThemeType.h"

namespace ui {

struct ThemeSplashColorDetail {
    ThemeType themeType = ThemeType::Light;
    engine::Color color = engine::Color::white();
};

class ThemeHandlerSplashTextColor : public engine::Component {
public:
    std::vector<ThemeSplashColorDetail> themeDetails;

    // The first entry of the theme, else the first entry; nothing when there are none.
    void OnThemeChanged(ThemeType themeType);
    void SetInitialValues();

protected:
    void Start() override;

private:
    static core::Task<void> StartAsync(ThemeHandlerSplashTextColor* self, core::CancellationToken token);

    ThemeTarget<engine::Text> target_;
};

} // namespace ui
