/*
 * Assembles the parts the level-end popups have in common and writes them into the popup's or
 * panel's own fields, so that those components can animate them later. The order of creation
 * matters: a sibling made later lies over an earlier one, and the bottom buttons are listed in the
 * order they are made. Texts created without a key start empty and are left for their owner to
 * fill.
 */
#include "screens/levelend/EndPopupLayout.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/scene/CallWhileAlive.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "screens/daily/DailyUi.h"
#include "screens/levelend/ConfettiBurst.h"
#include "screens/levelend/EndGamePopup.h"
#include "screens/levelend/EndGameSubPopup.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/BasePopup.h"

namespace screens::levelendui {

namespace {
using engine::Color;
namespace d = dailyui;
} // namespace

engine::RectTransform& PopupRoot(engine::GameObject& root, ui::BasePopup& popup, bool closesOnTap) {
    auto& rect = engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    // At alpha 0 the popup and its children stay unseen until this group's alpha is raised.
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
    // Made before anything the caller adds to the returned rect, so the dimming lies behind the
    // rest of the popup.
    auto& backdrop = d::Stretched("Background", rect);
    auto& dim = backdrop.gameObject().AddComponent<engine::Image>();
    dim.setColor(Color(0, 0, 0, 0.4f));
    d::Themed(backdrop.gameObject(), "Overlay", false);
    popup.background = &dim;
    if (closesOnTap) popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();
    return rect;
}

void BuildCardFrame(engine::RectTransform& rect, EndGameSubPopup& panel, const char* titleKey, const char* emblem,
                    const char* emblemTheme) {
    // The background hangs on `rect` itself, not on Parent, so it fills the panel and keeps still
    // when Parent is moved.
    auto& backgroundRect = d::Stretched("BackgroundGroup", rect);
    auto& background = backgroundRect.gameObject().AddComponent<engine::Image>();
    background.setColor(Color::FromBytes(0xF7, 0xF3, 0xEE));
    d::Themed(backgroundRect.gameObject(), "Background", false);
    panel.backgroundGroup = &backgroundRect.gameObject().AddComponent<engine::CanvasGroup>();

    auto& parent = engine::MakeUiElement("Parent", rect, {0, 160}, {900, 1100});
    panel.parentRect = &parent;
    auto& cardsRect = d::Stretched("CardGroup", parent);
    panel.cardGroup = &cardsRect.gameObject().AddComponent<engine::CanvasGroup>();
    // The back card is made first so that the front one covers it, while the list runs the other
    // way: cards[0] is the front card and cards[1] the back one.
    auto& back = d::Panel("Card1", cardsRect, {0, 0}, {760, 920}, "PanelBorder", 48).rectTransform();
    auto& front = d::Panel("Card0", cardsRect, {0, 0}, {760, 920}, "Panel", 48).rectTransform();
    panel.cards = {&front, &back};
    auto& frame = engine::MakeUiElement("GameplayVisual", cardsRect, {0, -40}, {560, 560});
    // The scale shrinks what is inside as well: the 420 wide disc appears 336 wide on the 760 wide
    // card.
    frame.setLocalScale({0.8f, 0.8f, 0.8f});
    panel.gameplayVisual = &frame;
    auto& disc = d::Picture("Disc", frame, {0, 0}, {420, 420}, engine::ShapeSprites::Circle(256), Color::white(),
                            emblemTheme);
    d::Icon("Emblem", disc.rectTransform(), emblem, {0, 0}, {240, 240});

    // A sibling of CardGroup rather than its child, so the texts have an alpha of their own and
    // don't turn with the cards.
    auto& textsRect = d::Stretched("Texts", parent);
    panel.textsGroup = &textsRect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& title = d::Label("Title", textsRect, "", {0, 380}, {700, 110}, 72, "Title", true);
    d::Localized(title, titleKey);
    panel.titleText = &title;
    panel.levelText = &d::Label("LevelText", textsRect, "", {0, 290}, {700, 80}, 48, "TextSecondary", true);
}

void SetUpEndPopup(EndGamePopup& popup, engine::TemplateBuilder card) {
    popup.playAppearSound = false;
    popup.subPopupTemplate = std::move(card);
}

// The height is fixed at -780 and the width at 380, so a caller chooses just `x`. At -250 and 250
// two buttons leave a gap of 120 between them. The caption starts empty and is filled from `key`.
ui::DefaultButton& EndButton(EndGamePopup& popup, engine::Transform& parent, const std::string& name, const char* key,
                             float x, bool primary, std::function<void()> onClick) {
    auto& button = d::Button(name, parent, "", {x, -780}, {380, 130}, primary ? "ButtonPrimary" : "ButtonSecondary",
                             primary ? "ButtonPrimaryText" : "ButtonSecondaryText", std::move(onClick), 46);
    d::LocalizedCaption(button, key);
    popup.buttonVisuals.emplace_back(&button);
    return button;
}

ui::DefaultButton& HomeButton(EndGamePopup& popup, engine::Transform& parent, float x, bool primary) {
    return EndButton(popup, parent, "HomeButton", "home", x, primary,
                     engine::CallWhileAlive(popup, &EndGamePopup::OnHomeButtonClicked));
}

ui::DefaultButton& RetryButton(EndGamePopup& popup, engine::Transform& parent) {
    return EndButton(popup, parent, "RetryButton", "retry", 250, true, engine::CallWhileAlive(popup, &EndGamePopup::ReloadLevel));
}

// The badge is a child of the button and moves with it. The returned parts are references to scene
// objects, so the caller stores them where it needs them; the gem text is still empty.
ShareButtonParts ShareButton(engine::Transform& parent, const ShareButtonLayout& layout, std::function<void()> onClick) {
    auto& button = d::Button("ShareButton", parent, "", layout.position, layout.size, "ButtonSecondary",
                             "ButtonSecondaryText", std::move(onClick), layout.fontSize);
    d::LocalizedCaption(button, "share");
    auto& badge = d::Panel("FreeGemBadge", button.transform(), layout.badgePosition, layout.badgeSize, "ProgressFill",
                           layout.badgeRadius)
                      .rectTransform();
    auto& gems = d::Label("FreeGemText", badge, "", {0, 0}, layout.gemTextSize, layout.gemFontSize, "TextOnColor", true);
    return {button, badge.gameObject(), gems};
}

void AddConfetti(engine::RectTransform& rect, EndGameSubPopup& panel) {
    for (const float x : {-300.0f, 300.0f}) {
        auto& spot = engine::MakeUiElement(x < 0 ? "ConfettiLeft" : "ConfettiRight", rect, {x, 420}, {10, 10});
        auto& burst = spot.gameObject().AddComponent<ConfettiBurst>();
        // The seeds differ, so the two sides don't start from the same one.
        burst.seed = x < 0 ? 7u : 11u;
        panel.confetti.emplace_back(&burst);
    }
}

} // namespace screens::levelendui
