/*
 * Builds labels and text buttons in code: each call makes a child element, adds its components and
 * returns the one the caller is likely to configure further.
 */
#include "engine/ui/UiBuild.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

namespace engine {

Text& MakeLabel(const std::string& name, Transform& parent, const std::string& text, Vector2 position,
                Vector2 size, float fontSize, Color color) {
    auto& label = MakeUiElement(name, parent, position, size).gameObject().AddComponent<Text>();
    label.setRichText(false);
    label.setText(text);
    label.setFontSize(fontSize);
    label.setColor(color);
    label.setAlignment(TextAlignment::Center);
    // Pointer hits pass through a label, so a button's caption doesn't take the click from the
    // button.
    label.setRaycastTarget(false);
    return label;
}

Button& MakeTextButton(const std::string& name, Transform& parent, const std::string& caption,
                       Vector2 position, Vector2 size, Color fill, float fontSize) {
    auto& rt = MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.setSprite(ShapeSprites::RoundedRect(128, 128, 40));
    image.setType(Image::Type::Sliced);
    image.setColor(fill);
    auto& button = rt.gameObject().AddComponent<Button>();
    // The caption box is 10 units smaller than the button on each side: a 300 by 100 button gets a
    // 280 by 80 label.
    MakeLabel("Label", rt, caption, {0, 0}, {size.x - 20, size.y - 20}, fontSize, Color::white());
    return button;
}

} // namespace engine
