/*
 * Builds the home screen's purchase buttons in code: Rounded makes the shared body, then each
 * maker adds its own behaviour component and a localized label. The returned references belong to
 * objects living under the given parent.
 */
#include "store/home/HomeButtonTemplates.h"

#include "economy/currency/CurrencyIconSprites.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "store/home/HomeButtons.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/theme/ThemeHandlers.h"

namespace store {
namespace {
engine::RectTransform& Rounded(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // Sliced drawing keeps the corners in shape when this square sprite is stretched to a wide
    // button such as 320 by 120.
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 40));
    image.setType(engine::Image::Type::Sliced);
    image.setColor(color);
    rt.gameObject().AddComponent<engine::Button>();
    return rt;
}
} // namespace

HomeBundleButton& MakeHomeBundleButton(engine::Transform& parent, engine::Vector2 position) {
    auto& rt = Rounded("HomeBundleButton", parent, position, {320, 120}, engine::Color::FromBytes(0xF3, 0x9C, 0x12));
    auto& button = rt.gameObject().AddComponent<HomeBundleButton>();
    button.description = "HomeBundleButton";
    auto& icon = engine::MakeUiElement("Icon", rt, {-110, 0}, {90, 90});
    auto& image = icon.gameObject().AddComponent<engine::Image>();
    image.setSprite(economy::CurrencyIconSprites::Paint({"chest", "#C58A4A"}));
    image.setPreserveAspect(true);
    // Leaves the pointer to the button body, so the icon does not intercept clicks meant for it.
    image.setRaycastTarget(false);
    button.iconTypeDetails.push_back({"default", &icon.gameObject()});
    auto& text = ui::LocalizedLabel("Text", rt, "best-offer", {40, 0}, {210, 100}, 34, "TextOnColor");
    // HomeBundleButton::SetTextType compares this key with the bundle's background type, so the
    // label stays active only for bundles whose type is "default".
    button.textTypeDetails.push_back({"default", &text});
    // HomeBundleButton scales itself up to 1 once it has a bundle to offer; until then it exists
    // and runs but cannot be seen.
    rt.setLocalScale({0, 0, 0});
    return button;
}

NoAdsButtonHandler& MakeNoAdsButton(engine::Transform& parent, engine::Vector2 position) {
    auto& rt = Rounded("NoAdsButton", parent, position, {320, 120}, engine::Color::FromBytes(0xE7, 0x4C, 0x3C));
    auto& button = rt.gameObject().AddComponent<NoAdsButtonHandler>();
    button.description = "NoAdsButton";
    ui::LocalizedLabel("Text", rt, "remove-ads", {0, 0}, {300, 100}, 36, "TextOnColor");
    return button;
}

RestorePurchasesButtonHandler& MakeRestoreButton(engine::Transform& parent, engine::Vector2 position) {
    auto& rt = Rounded("RestoreButton", parent, position, {420, 100}, engine::Color::FromBytes(0xDC, 0xD6, 0xCE));
    // The colour passed to Rounded is the starting one; this component names the theme colour for
    // the same image.
    rt.gameObject().AddComponent<ui::ThemeHandlerImageColor>().colorName = "ButtonSecondary";
    auto& button = rt.gameObject().AddComponent<RestorePurchasesButtonHandler>();
    button.description = "RestoreButton";
    ui::LocalizedLabel("Text", rt, "restore-purchases", {0, 0}, {400, 90}, 36, "ButtonSecondaryText");
    return button;
}

} // namespace store
