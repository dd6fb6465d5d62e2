#pragma once
// Building blocks of the daily screens' layouts: themed panels, pictures, labels and buttons. A theme
// name is a colour of content/theme/colors.json; the colour given is what shows until the theme
// handler has run.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine
namespace ui {
class DefaultButton;
}

namespace screens::dailyui {

// An element stretched over its parent, inset by `inset` on every side.
engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent, float inset = 0);
// A rounded panel.
engine::Image& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                     engine::Vector2 size, const char* theme = "Panel", float radius = 40);
// A picture that keeps its aspect (no raycasts).
engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                       const char* theme = nullptr);
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    engine::Vector2 position, engine::Vector2 size, float fontSize, const char* theme = "Text",
                    bool bold = false);
// A rounded button with a caption (its child "Label") that plays the button sounds; `onClick` runs on
// a tap while it is interactable.
ui::DefaultButton& Button(const std::string& name, engine::Transform& parent, const std::string& caption,
                          engine::Vector2 position, engine::Vector2 size, const char* fillTheme,
                          const char* textTheme, std::function<void()> onClick, float fontSize = 48);
void Themed(engine::GameObject& object, const char* theme, bool isText);
// Keeps the label in the selected language: entry `key` of table "UI".
engine::Text& Localized(engine::Text& label, const std::string& key);
// Keeps a button's caption (its child "Label") in the selected language; null when it has none.
engine::Text* LocalizedCaption(ui::DefaultButton& button, const std::string& key);
// A picture of one of the content's icons (ArtIcons), set when injected.
engine::Image& Icon(const std::string& name, engine::Transform& parent, const std::string& icon,
                    engine::Vector2 position, engine::Vector2 size, engine::Color color = engine::Color::white(),
                    const char* theme = nullptr);

} // namespace screens::dailyui
