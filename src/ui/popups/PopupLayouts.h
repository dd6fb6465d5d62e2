#pragma once
// The parts the game's own popup templates are made of, drawn in code and themed by the colour table
// (content/theme/colors.json): a full-screen root that fades, a dimmed background that catches
// touches, a panel, localized labels and buttons.
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace ui {

class BasePopup;
class BaseButton;

// Stretches the root over its canvas, with the group alpha its fade drives.
engine::RectTransform& BuildFadingPopupRoot(engine::GameObject& root);
// The dimmed background; with `tapCloses` a tap on it closes the popup (its background button).
engine::Image& BuildPopupDim(engine::RectTransform& root, BasePopup& popup, bool tapCloses);
// The rounded panel in the middle.
engine::RectTransform& BuildPopupPanel(engine::RectTransform& root, engine::Vector2 size);
// A label showing entry `key` of table "UI" in the current language, coloured by `colorName`.
engine::Text& LocalizedLabel(const std::string& name, engine::Transform& parent, const std::string& key,
                             engine::Vector2 position, engine::Vector2 size, float fontSize,
                             const char* colorName = "Text");
// A themed button of the given kind (T: a BaseButton) with a localized caption.
template <typename T>
T& LocalizedButton(const std::string& name, engine::Transform& parent, const std::string& key,
                   engine::Vector2 position, engine::Vector2 size, bool primary = false, float fontSize = 40);
// The popup's round close button in the panel's top right corner: it makes the popup disappear.
engine::Button& BuildCloseButton(engine::RectTransform& panel, BasePopup& popup);

namespace detail {
engine::GameObject& ButtonObject(const std::string& name, engine::Transform& parent, const std::string& key,
                                 engine::Vector2 position, engine::Vector2 size, bool primary, float fontSize);
}

template <typename T>
T& LocalizedButton(const std::string& name, engine::Transform& parent, const std::string& key,
                   engine::Vector2 position, engine::Vector2 size, bool primary, float fontSize) {
    auto& object = detail::ButtonObject(name, parent, key, position, size, primary, fontSize);
    auto& button = object.AddComponent<T>();
    button.description = name;
    return button;
}

} // namespace ui
