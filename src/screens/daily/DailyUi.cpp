/*
 * Small factory functions that the daily screens build their elements with, each wrapping an
 * engine call with shared settings. Shapes, pictures and texts get a plain colour first and then,
 * through Themed, a handler that carries a theme colour's name. Panel, Picture and Label are the
 * base; Icon builds on Picture, and Localized and LocalizedCaption add translation to a finished
 * text or button.
 */
#include "screens/daily/DailyUi.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizedText.h"
#include "screens/badges/ArtIconImage.h"
#include "ui/buttons/BaseButton.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens::dailyui {

void Themed(engine::GameObject& object, const char* theme, bool isText) {
    // A null theme means no handler is added, so the element keeps the colour it was built with.
    if (!theme) return;
    if (isText)
        object.AddComponent<ui::ThemeHandlerTextColor>().colorName = theme;
    else
        object.AddComponent<ui::ThemeHandlerImageColor>().colorName = theme;
}

engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent, float inset) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, parent, {0, 0}, {0, 0}));
    // With the anchors in the parent's corners, the size is the difference from the parent's. An
    // inset of 20 gives -40, which is 20 on each side.
    rt.setSizeDelta({-2 * inset, -2 * inset});
    return rt;
}

engine::Image& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                     engine::Vector2 size, const char* theme, float radius) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // The sprite only has to hold the corners and a short straight middle: radius 12 gives a side
    // of 12 + 12 + 8 = 32. Slicing stretches the middle 8 to the panel's size and keeps the
    // corners round.
    const int side = static_cast<int>(radius * 2 + 8);
    image.setSprite(engine::ShapeSprites::RoundedRect(side, side, radius));
    image.setType(engine::Image::Type::Sliced);
    image.setColor(engine::Color::white());
    // Panels are decoration and must not catch taps. A panel that should block what lies behind it
    // needs another image for that.
    image.setRaycastTarget(false);
    Themed(rt.gameObject(), theme, false);
    return image;
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                       const char* theme) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // The sprite may be null: the trophy pictures and Icon are built that way and get their art
    // later.
    image.setSprite(std::move(sprite));
    image.setPreserveAspect(true);
    image.setColor(color);
    image.setRaycastTarget(false);
    Themed(rt.gameObject(), theme, false);
    return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    engine::Vector2 position, engine::Vector2 size, float fontSize, const char* theme, bool bold) {
    auto& label = engine::MakeLabel(name, parent, text, position, size, fontSize, engine::Color::FromBytes(0x4C, 0x4C, 0x4C));
    if (bold) label.setFontStyle(engine::FontStyle::Bold);
    label.setEnableAutoSizing(true);
    // Long translations shrink to fit the rectangle, but to no less than half: a label of 44 goes
    // down to 22.
    label.setFontSizeMin(fontSize * 0.5f);
    label.setFontSizeMax(fontSize);
    Themed(label.gameObject(), theme, true);
    return label;
}

ui::DefaultButton& Button(const std::string& name, engine::Transform& parent, const std::string& caption,
                          engine::Vector2 position, engine::Vector2 size, const char* fillTheme,
                          const char* textTheme, std::function<void()> onClick, float fontSize) {
    auto& button = engine::MakeTextButton(name, parent, caption, position, size, engine::Color::FromBytes(0x6A, 0xAA, 0x64),
                                          fontSize);
    Themed(button.gameObject(), fillTheme, false);
    // The caption is the child named "Label". LocalizedCaption and the page's play buttons look it
    // up by the same name, so that name must stay the same everywhere.
    if (auto* label = button.transform().Find("Label")) {
        auto* text = label->gameObject().GetComponent<engine::Text>();
        text->setFontStyle(engine::FontStyle::Bold);
        text->setEnableAutoSizing(true);
        text->setFontSizeMin(fontSize * 0.5f);
        text->setFontSizeMax(fontSize);
        Themed(label->gameObject(), textTheme, true);
    }
    auto& handler = button.gameObject().AddComponent<ui::DefaultButton>();
    handler.description = name;
    // The button calls its own handler: the wiring lives as long as the button.
    if (onClick) handler.onPointerClickEvent.Add(std::move(onClick)).Forget();
    return handler;
}

engine::Text& Localized(engine::Text& label, const std::string& key) {
    // Returns the same label so that the call can be wrapped around Label in a single expression.
    label.gameObject().AddComponent<foundation::LocalizedText>().SetEntry("UI", key);
    return label;
}

engine::Text* LocalizedCaption(ui::DefaultButton& button, const std::string& key) {
    auto* label = button.transform().Find("Label");
    // Null if the button has no "Label" child or that child has no text; then nothing is localized
    // and the caller gets null.
    auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (text) Localized(*text, key);
    return text;
}

engine::Image& Icon(const std::string& name, engine::Transform& parent, const std::string& icon,
                    engine::Vector2 position, engine::Vector2 size, engine::Color color, const char* theme) {
    auto& image = Picture(name, parent, position, size, nullptr, color, theme);
    // Blank (not a white square) until the icon is there.
    image.setEnabled(false);
    // The name is only stored in the ArtIconImage component, which has to supply the sprite and
    // enable the image again.
    image.gameObject().AddComponent<ArtIconImage>().iconName = icon;
    return image;
}

} // namespace screens::dailyui
