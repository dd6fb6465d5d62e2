/*
 * Carries out the restyling for cameras, images, sprites, texts and whole objects. The colour
 * kinds supply just Apply and InitialLight, which the shared ThemeColorHandler calls; the sprite
 * and object kinds choose and write for themselves. Entries come from the editor, from
 * SetInitialValues or, when a handler names a colour, from the colour table at injection.
 */
#include "ui/theme/ThemeHandlers.h"

#include "core/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeColors.h"

namespace ui {

std::vector<ThemeColorDetail> LightAndDarkColors(engine::Color light) {
    return {ThemeColorDetail{ThemeType::Light, light, false},
            ThemeColorDetail{ThemeType::Dark, ThemeColor(ThemeDarkColor), false}};
}

void FillThemeColors(std::vector<ThemeColorDetail>& themeDetails, const std::string& colorName,
                     const ThemeColorTable& table) {
    // Once filled, the entries also block later lookups, so a second injection keeps them even if
    // its table differs.
    if (colorName.empty() || !themeDetails.empty()) return;
    themeDetails = table.Details(colorName);
    if (themeDetails.empty())
        core::Log::WarningF("Theme: no colour named \"{}\" in the colour table", colorName);
}

void ThemeHandlerCameraColor::Apply(engine::Camera& camera, engine::Color color) {
    camera.setBackgroundColor(color);
}
engine::Color ThemeHandlerCameraColor::InitialLight(const engine::Camera* camera) const {
    return camera ? camera->backgroundColor() : engine::Color::white();
}

void ThemeHandlerImage::OnThemeChanged(ThemeType themeType, bool isColorBlind) {
    const auto* detail = ChooseThemeDetail(themeDetails, themeType, isColorBlind);
    auto* image = target_.Get(*this);
    if (!detail || !image || !detail->sprite) return;
    image->setSprite(detail->sprite);
    // Comes after the sprite is set, since the native size is taken from the sprite now shown.
    if (setNativeSize) image->SetNativeSize();
}

void ThemeHandlerImage::SetInitialValues() {
    auto* image = target_.Get(*this);
    // The dark entry starts without a sprite, so choosing it changes nothing until one is
    // assigned.
    themeDetails = {ThemeSpriteDetail{ThemeType::Light, image ? image->sprite() : nullptr, false},
                    ThemeSpriteDetail{ThemeType::Dark, nullptr, false}};
}

void ThemeHandlerImageColor::Apply(engine::Image& image, engine::Color color) {
    // Reads the alpha at the moment of the change: an image faded to 0.3 stays at 0.3 even when
    // the entry's colour has alpha 1.
    if (keepAlpha) color.a = image.color().a;
    image.setColor(color);
}
engine::Color ThemeHandlerImageColor::InitialLight(const engine::Image* image) const {
    return image ? image->color() : engine::Color::white();
}

void ThemeHandlerSprite::OnThemeChanged(ThemeType themeType, bool isColorBlind) {
    const auto* detail = ChooseThemeDetail(themeDetails, themeType, isColorBlind);
    auto* renderer = target_.Get(*this);
    // An empty sprite is passed on here, whereas ThemeHandlerImage stops at it.
    if (detail && renderer) renderer->setSprite(detail->sprite);
}

void ThemeHandlerSprite::SetInitialValues() {
    auto* renderer = target_.Get(*this);
    // Both entries start with the present sprite, so the look stays the same until one is edited.
    auto sprite = renderer ? renderer->sprite() : nullptr;
    themeDetails = {ThemeSpriteDetail{ThemeType::Light, sprite, false},
                    ThemeSpriteDetail{ThemeType::Dark, sprite, false}};
}

void ThemeHandlerSpriteColor::Apply(engine::SpriteRenderer& renderer, engine::Color color) {
    renderer.setColor(color);
}
engine::Color ThemeHandlerSpriteColor::InitialLight(const engine::SpriteRenderer* renderer) const {
    return renderer ? renderer->color() : engine::Color::white();
}

void ThemeHandlerTextColor::Apply(engine::Text& text, engine::Color color) {
    text.setColor(color);
}
engine::Color ThemeHandlerTextColor::InitialLight(const engine::Text*) const {
    return ThemeColor(ThemeLightTextColor);
}

// Matches the theme exactly, without going through ChooseThemeDetail: a theme that no entry names
// hides every listed object.
void ThemeHandlerObject::OnThemeChanged(ThemeType themeType, bool) {
    // Hide first, so an object listed under both themes ends up shown.
    for (const auto& detail : themeDetails)
        if (detail.themeType != themeType)
            if (auto* object = detail.sceneObject.Get()) object->SetActive(false);
    for (const auto& detail : themeDetails)
        if (detail.themeType == themeType)
            if (auto* object = detail.sceneObject.Get()) object->SetActive(true);
}

} // namespace ui
