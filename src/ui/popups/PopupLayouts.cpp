/*
 * Assembles the shared pieces of popup templates from engine components: root, dim, panel, labels
 * and buttons. Coloured parts get a fixed colour and a theme handler that carries the name of
 * their theme colour. The dim and the close button are also tied to the popup, the first through
 * its background fields and the second through a click handler that makes it disappear.
 */
#include "ui/popups/PopupLayouts.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizedText.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/BasePopup.h"
#include "ui/theme/ThemeHandlers.h"

namespace ui {

namespace {
// Handler can be any component with a colorName member; here it is the image or the text variant.
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}
} // namespace

engine::RectTransform& BuildFadingPopupRoot(engine::GameObject& root) {
    // The rect transform has to exist before it can be stretched, so it is the first component on
    // the root.
    auto& rt = engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    // Starts fully transparent, so a freshly built popup is not seen until its fade raises the
    // alpha.
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<FadePanelExtension>();
    return rt;
}

engine::Image& BuildPopupDim(engine::RectTransform& root, BasePopup& popup, bool tapCloses) {
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Background", root, {0, 0}, {0, 0}));
    auto& image = dim.gameObject().AddComponent<engine::Image>();
    // Alpha 0x66 is 102 of 255, so the black covers at 40 percent.
    image.setColor(engine::Color::FromBytes(0, 0, 0, 0x66));
    Themed<ThemeHandlerImageColor>(dim.gameObject(), "Overlay");
    popup.background = &image;
    // BasePopup::Initialize adds its tap handler only if this is set. Without it the popup needs
    // another way to close.
    if (tapCloses) popup.backgroundButton = &dim.gameObject().AddComponent<engine::Button>();
    return image;
}

engine::RectTransform& BuildPopupPanel(engine::RectTransform& root, engine::Vector2 size) {
    auto& panel = engine::MakeUiElement("Panel", root, {0, 0}, size);
    auto& image = panel.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    // Sliced drawing keeps the rounded corners in shape when the 128 by 128 sprite is stretched to
    // the panel's size, such as 860 by 560.
    image.setType(engine::Image::Type::Sliced);
    image.setColor(engine::Color::white());
    Themed<ThemeHandlerImageColor>(panel.gameObject(), "Panel");
    return panel;
}

engine::Text& LocalizedLabel(const std::string& name, engine::Transform& parent, const std::string& key,
                             engine::Vector2 position, engine::Vector2 size, float fontSize,
                             const char* colorName) {
    // The key itself serves as the first text; the LocalizedText component added below is then
    // given the same key as its entry.
    auto& label = engine::MakeLabel(name, parent, key, position, size, fontSize,
                                    engine::Color::FromBytes(0x4C, 0x4C, 0x4C));
    label.setEnableWordWrapping(true);
    Themed<ThemeHandlerTextColor>(label.gameObject(), colorName);
    label.gameObject().AddComponent<foundation::LocalizedText>().SetEntry(key);
    return label;
}

namespace detail {
// The part of LocalizedButton that does not depend on the button type, kept out of the header's
// template. It adds the engine Button, and the template then adds its own T to the returned
// object.
engine::GameObject& ButtonObject(const std::string& name, engine::Transform& parent, const std::string& key,
                                 engine::Vector2 position, engine::Vector2 size, bool primary, float fontSize) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 40));
    image.setType(engine::Image::Type::Sliced);
    image.setColor(primary ? engine::Color::FromBytes(0x6A, 0xAA, 0x64) : engine::Color::FromBytes(0xDC, 0xD6, 0xCE));
    Themed<ThemeHandlerImageColor>(rt.gameObject(), primary ? "ButtonPrimary" : "ButtonSecondary");
    rt.gameObject().AddComponent<engine::Button>();
    // The caption is inset by 12 units left and right and 8 above and below: a 380 by 110 button
    // gets a 356 by 94 label.
    auto& label = LocalizedLabel("Label", rt, key, {0, 0}, {size.x - 24, size.y - 16}, fontSize,
                                 primary ? "ButtonPrimaryText" : "ButtonSecondaryText");
    label.setFontStyle(engine::FontStyle::Bold);
    // The label lies over the button's image, so it must not take the touches meant for the
    // button.
    label.setRaycastTarget(false);
    return rt.gameObject();
}
} // namespace detail

engine::Button& BuildCloseButton(engine::RectTransform& panel, BasePopup& popup) {
    const auto size = panel.sizeDelta();
    // Measured from the panel's middle. For an 860 by 560 panel the centre is at (360, 210), and
    // with a half size of 48 the button ends 22 units from the top and right edges.
    auto& rt = engine::MakeUiElement("CloseButton", panel, {size.x / 2 - 70, size.y / 2 - 70}, {96, 96});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::Circle(128));
    image.setColor(engine::Color::FromBytes(0xDC, 0xD6, 0xCE));
    Themed<ThemeHandlerImageColor>(rt.gameObject(), "ButtonSecondary");
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // A plain label, since the mark is not translated; its theme handler is therefore added by
    // hand below.
    auto& mark = engine::MakeLabel("Label", rt, "X", {0, 0}, {80, 80}, 48, engine::Color::FromBytes(0x4C, 0x4C, 0x4C));
    mark.setFontStyle(engine::FontStyle::Bold);
    mark.setRaycastTarget(false);
    Themed<ThemeHandlerTextColor>(mark.gameObject(), "ButtonSecondaryText");
    auto& closer = rt.gameObject().AddComponent<DefaultButton>();
    closer.description = "CloseButton";
    // The handler holds a reference it can test, not a bare pointer to the popup.
    engine::ObjectRef<BasePopup> self(&popup);
    closer.onPointerClickEvent.Add([self] {
        // Same rule as for a background tap: only a fully visible popup reacts, so a second tap
        // during the fade does nothing.
        if (self && self->UIState() == UIState::IsVisible) self->Disappear();
    }).Forget(); // the button goes with the popup
    return button;
}

} // namespace ui
