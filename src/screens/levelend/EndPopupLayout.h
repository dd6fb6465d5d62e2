#pragma once
// Building blocks of the level-end popups' layouts, shared by the numbered and the daily ones: the
// popup root with its dimmed background, the card panel's frame (background, the pair of tilted
// cards with an emblem, the title and level texts) and the end popups' buttons along the bottom.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace engine {
class Transform;
}
namespace ui {
class BasePopup;
class DefaultButton;
} // namespace ui

namespace screens {
class EndGamePopup;
class EndGameSubPopup;
} // namespace screens

namespace screens::levelendui {

// The popup's root over the whole canvas, fading in and out, with its dimmed background (a tap on
// it closes the popup when `closesOnTap`).
engine::RectTransform& PopupRoot(engine::GameObject& root, ui::BasePopup& popup, bool closesOnTap);

// Fills the card panel's frame below `rect` (the panel's own object).
void BuildCardFrame(engine::RectTransform& rect, EndGameSubPopup& panel, const char* titleKey, const char* emblem,
                    const char* emblemTheme);

template <typename Panel> Panel& CardPanel(engine::GameObject& root, const char* titleKey, const char* emblem,
                                           const char* emblemTheme) {
    auto& rect = engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    auto& panel = root.AddComponent<Panel>();
    BuildCardFrame(rect, panel, titleKey, emblem, emblemTheme);
    return panel;
}

// A button of the end popup's row, listed in its buttonVisuals (popped in in that order).
ui::DefaultButton& EndButton(EndGamePopup& popup, engine::Transform& parent, const std::string& name, const char* key,
                             float x, const char* fill, const char* text, std::function<void()> onClick);

} // namespace screens::levelendui
