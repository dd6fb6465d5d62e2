#pragma once
// Building blocks of the level-end popups' layouts, shared by the numbered and the daily ones: the
// popup root with its dimmed background, the card panel's frame (background, the pair of tilted
// cards with an emblem, the title and level texts), the end popups' buttons along the bottom, a won
// card's share button and confetti.
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace engine {
class Text;
class Transform;
} // namespace engine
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

// An end popup's root named by its type (scenarios tap "PopupCanvas/<name>/..."): it shows
// the card that `card` builds and leaves the appear sound to the card.
template <typename Popup> struct EndPopupParts {
    Popup& popup;
    engine::RectTransform& rect;
};
void SetUpEndPopup(EndGamePopup& popup, engine::TemplateBuilder card);
template <typename Popup>
EndPopupParts<Popup> EndPopup(engine::GameObject& root, const char* name, engine::TemplateBuilder card) {
    root.setName(name);
    auto& popup = root.AddComponent<Popup>();
    auto& rect = PopupRoot(root, popup, false);
    SetUpEndPopup(popup, std::move(card));
    return {popup, rect};
}

// A button of the end popup's row, listed in its buttonVisuals (popped in in that order).
ui::DefaultButton& EndButton(EndGamePopup& popup, engine::Transform& parent, const std::string& name, const char* key,
                             float x, bool primary, std::function<void()> onClick);
// The row's home button and its retry button (at the right, primary).
ui::DefaultButton& HomeButton(EndGamePopup& popup, engine::Transform& parent, float x, bool primary);
ui::DefaultButton& RetryButton(EndGamePopup& popup, engine::Transform& parent);

// Where a card's share button and the badge that offers gems for the first share stand.
struct ShareButtonLayout {
    engine::Vector2 position, size;
    float fontSize;
    engine::Vector2 badgePosition, badgeSize;
    float badgeRadius;
    engine::Vector2 gemTextSize;
    float gemFontSize;
};
struct ShareButtonParts {
    ui::DefaultButton& button;
    engine::GameObject& badge;
    engine::Text& gemText;
};
ShareButtonParts ShareButton(engine::Transform& parent, const ShareButtonLayout& layout, std::function<void()> onClick);

// The pair of confetti bursts over a won card, listed in the panel's confetti.
void AddConfetti(engine::RectTransform& rect, EndGameSubPopup& panel);

} // namespace screens::levelendui
