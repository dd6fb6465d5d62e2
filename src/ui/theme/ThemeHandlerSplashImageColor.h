#pragma once
// Colours an image of the splash screen before any service exists, from the stored dark-mode switch
// (fixed from the configuration's default on a first start, see SplashThemePreference.h).
#include <vector>

#include "core/tasks/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/theme/ThemeType.h"

namespace engine {
class Image;
}

namespace ui {

class ThemeHandlerSplashImageColor : public engine::Component {
public:
    struct ThemeDetails {
        ThemeType themeType = ThemeType::Light;
        engine::Color color = engine::Color::white();
    };

    // None: the image of this object, looked up on first use.
    engine::ObjectRef<engine::Image> image;
    std::vector<ThemeDetails> themeDetails;

    // The first entry of the theme colours the image; without one the image keeps its colour.
    void OnThemeChanged(ThemeType themeType);
    // Authoring aid: a light entry of the image's present colour and a dark one.
    void SetInitialValues();

protected:
    void Start() override;

private:
    engine::Image* Target();
    static core::Task<void> StartAsync(ThemeHandlerSplashImageColor* self, core::CancellationToken token);
};

} // namespace ui
