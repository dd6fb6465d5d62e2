/*
 * Builds a counter's object tree in code: a pill image on the root, an icon and a label as
 * children, then the panel and its installer on the root. The panel is handed its icon and label
 * here, while its currency comes later, when the installer is injected.
 */
#include "economy/panels/CurrencyPanelView.h"

#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelInstaller.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/theme/ThemeHandlers.h"

namespace economy {
namespace {

constexpr float kWidth = 300;
constexpr float kHeight = 110;

// The handler type decides what is coloured, image or text; colorName is the theme entry it uses.
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}

} // namespace

CurrencyPanelHandler& MakeCurrencyPanel(engine::Transform& parent, const std::string& name,
                                        foundation::CurrencyID currency, engine::Vector2 position) {
    auto& rt = engine::MakeUiElement(name, parent, position, {kWidth, kHeight});
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 1});
    // The position is set again because anchors and pivot have changed since the element was made;
    // it now counts from the parent's top centre, so a negative y moves the pill down.
    rt.setAnchoredPosition(position);
    auto& root = rt.gameObject();
    auto& pill = root.AddComponent<engine::Image>();
    pill.setSprite(engine::ShapeSprites::RoundedRect(120, 120, 55));
    pill.setType(engine::Image::Type::Sliced);
    pill.setColor(engine::Color::white());
    pill.setRaycastTarget(false);
    Themed<ui::ThemeHandlerImageColor>(root, "Panel");

    // The icon's x is -300 / 2 + 58 = -92, and it gets no sprite here.
    auto& iconRt = engine::MakeUiElement("Icon", rt, {-kWidth / 2 + 58, 0}, {96, 96});
    auto& icon = iconRt.gameObject().AddComponent<engine::Image>();
    icon.setRaycastTarget(false);
    icon.setPreserveAspect(true);

    // The label is 300 - 130 = 170 wide and shifted right by 40 to leave room for the icon.
    auto& amount = engine::MakeLabel("Amount", rt, "0", {40, 0}, {kWidth - 130, kHeight}, 60,
                                     engine::Color::FromBytes(0x4C, 0x4C, 0x4C));
    amount.setAlignment(engine::TextAlignment::Center);
    Themed<ui::ThemeHandlerTextColor>(amount.gameObject(), "Text");

    auto& panel = root.AddComponent<CurrencyPanelHandler>();
    panel.currencyIcon = &icon;
    panel.currencyText = &amount;
    // The installer finds the panel with GetComponent, so both must sit on the root.
    root.AddComponent<CurrencyPanelInstaller>().currencyScriptable = currency;
    return panel;
}

} // namespace economy
