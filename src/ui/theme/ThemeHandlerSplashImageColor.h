#pragma once
// Colours an image of the splash screen before any service exists, from the stored dark-mode switch
// (fixed from the configuration's default on a first start, see SplashThemePreference.h).
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "ui/theme/SplashThemePreference.h"
#include "ui/theme/ThemeType.h"

namespace engine {
class Image;
}

namespace ui {

class ThemeHandlerSplashImageColor : public SplashThemeComponent {
public:
    using ThemeDetails = ThemeSplashColorDetail;

    // None: the image of this object, looked up on first use.
    engine::ObjectRef<engine::Image> image;
    std::vector<ThemeDetails> themeDetails;

    // The first entry of the theme colours the image; without one the image keeps its colour.
    void OnThemeChanged(ThemeType themeType) override;
    // Authoring aid: a light entry of the image's present colour and a dark one.
    void SetInitialValues();


private:
    engine::Image* Target();
};

} // namespace ui
