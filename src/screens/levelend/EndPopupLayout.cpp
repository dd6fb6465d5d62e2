#include "screens/levelend/EndPopupLayout.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "screens/daily/DailyUi.h"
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
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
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
    auto& backgroundRect = d::Stretched("BackgroundGroup", rect);
    auto& background = backgroundRect.gameObject().AddComponent<engine::Image>();
    background.setColor(Color::FromBytes(0xF7, 0xF3, 0xEE));
    d::Themed(backgroundRect.gameObject(), "Background", false);
    panel.backgroundGroup = &backgroundRect.gameObject().AddComponent<engine::CanvasGroup>();

    auto& parent = engine::MakeUiElement("Parent", rect, {0, 160}, {900, 1100});
    panel.parentRect = &parent;
    auto& cardsRect = d::Stretched("CardGroup", parent);
    panel.cardGroup = &cardsRect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& back = d::Panel("Card1", cardsRect, {0, 0}, {760, 920}, "PanelBorder", 48).rectTransform();
    auto& front = d::Panel("Card0", cardsRect, {0, 0}, {760, 920}, "Panel", 48).rectTransform();
    panel.cards = {&front, &back};
    auto& frame = engine::MakeUiElement("GameplayVisual", cardsRect, {0, -40}, {560, 560});
    frame.setLocalScale({0.8f, 0.8f, 0.8f});
    panel.gameplayVisual = &frame;
    auto& disc = d::Picture("Disc", frame, {0, 0}, {420, 420}, engine::ShapeSprites::Circle(256), Color::white(),
                            emblemTheme);
    d::Icon("Emblem", disc.rectTransform(), emblem, {0, 0}, {240, 240});

    auto& textsRect = d::Stretched("Texts", parent);
    panel.textsGroup = &textsRect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& title = d::Label("Title", textsRect, "", {0, 380}, {700, 110}, 72, "Title", true);
    d::Localized(title, titleKey);
    panel.titleText = &title;
    panel.levelText = &d::Label("LevelText", textsRect, "", {0, 290}, {700, 80}, 48, "TextSecondary", true);
}

ui::DefaultButton& EndButton(EndGamePopup& popup, engine::Transform& parent, const std::string& name, const char* key,
                             float x, const char* fill, const char* text, std::function<void()> onClick) {
    auto& button = d::Button(name, parent, "", {x, -780}, {380, 130}, fill, text, std::move(onClick), 46);
    if (auto* label = button.transform().Find("Label")) d::Localized(*label->gameObject().GetComponent<engine::Text>(), key);
    popup.buttonVisuals.emplace_back(&button);
    return button;
}

} // namespace screens::levelendui
