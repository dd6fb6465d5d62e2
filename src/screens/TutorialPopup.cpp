/*
 * Builds the tutorial popup from code and registers the builder as a template under the popup's
 * name. The builder lays out a card with a title, three colour rules and a hint, then adds a
 * tapping hand beside the card and lists it among the popup's panels. KeyboardTapTutorial supplies
 * only the hand's positions and pause; the movement comes from its base class.
 */
#include "screens/TutorialPopup.h"

#include <string>

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/localization/LocalizedText.h"
#include "ui/panels/DisappearOnInput.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/theme/LocalizationColorBlindHandler.h"
#include "ui/theme/ThemeHandlers.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace screens {

namespace {
using engine::Color;

// One rule of the card: a sample tile in its letter state's colour and the sentence for it.
void RuleRow(engine::RectTransform& card, const char* name, const char* letter, const char* colorName, Color light,
             const char* key, float y) {
    // Three calls use this at y 110, -20 and -150, a step of 130. The sentences are 120 high,
    // which leaves 10 between neighbouring rows.
    auto& tile = engine::MakeUiElement(std::string(name) + "Tile", card, {-350, y}, {96, 96});
    auto& image = tile.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(96, 96, 12));
    image.setColor(light);
    image.setRaycastTarget(false);
    tile.gameObject().AddComponent<ui::ThemeHandlerImageColor>().colorName = colorName;
    auto& mark = engine::MakeLabel("Letter", tile, letter, {0, 0}, {96, 96}, 56, Color::white());
    mark.setFontStyle(engine::FontStyle::Bold);
    mark.setRaycastTarget(false);
    auto& text = ui::LocalizedLabel(name, card, key, {70, y}, {700, 120}, 38);
    text.setAlignment(engine::TextAlignment::Left);
    text.setRaycastTarget(false);
    text.gameObject().AddComponent<foundation::LocalizationColorBlindHandler>();
}

void BuildTutorialPopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<TutorialPopup>();
    root.AddComponent<ui::DisappearOnInput>();

    auto& card = ui::BuildPopupPanel(rt, {960, 660});
    card.setAnchoredPosition({0, 240});
    // The card, tiles and texts all have their raycast target off. A new graphic added to the card
    // needs the same, or it would catch touches meant for the keyboard.
    if (auto* image = card.gameObject().GetComponent<engine::Image>()) image->setRaycastTarget(false);
    auto& title = ui::LocalizedLabel("Title", card, "how-to-play", {0, 250}, {800, 100}, 60, "Title");
    title.setFontStyle(engine::FontStyle::Bold);
    title.setRaycastTarget(false);
    RuleRow(card, "Correct", "R", "Correct", Color::FromBytes(0x6A, 0xAA, 0x64), "tutorial-correct", 110);
    RuleRow(card, "Present", "A", "WrongPlace", Color::FromBytes(0xC9, 0xB4, 0x58), "tutorial-present", -20);
    RuleRow(card, "Absent", "N", "Absent", Color::FromBytes(0x78, 0x7C, 0x7E), "tutorial-absent", -150);
    auto& hint = ui::LocalizedLabel("TapLetters", card, "tutorial-tap-letters", {0, -265}, {880, 90}, 40);
    hint.setFontStyle(engine::FontStyle::Bold);
    hint.setRaycastTarget(false);

    // The hand hangs from the popup's root and not from the card. The card is moved up by 240, and
    // a hand inside it would have its tap positions shifted by the same amount.
    auto& handObject = engine::GameObject::Create("Hand", &rt);
    ui::detail::BuildHandTutorial<KeyboardTapTutorial>(handObject);
    popup.panels.emplace_back(handObject.GetComponent<KeyboardTapTutorial>());
}
} // namespace

// The base defaults are applied first so that the values set here win over them.
void KeyboardTapTutorial::SetDefaults() {
    ui::TapHandTutorial::SetDefaults();
    // Reference pixels from the screen's centre: S, G and K of the middle letter row.
    appearPositions = {{-315, -520}, {0, -520}, {313, -520}};
    delayBetweenLoops = 0.45f;
}

void EnsureTutorialPopupTemplate() {
    // With no current world nothing is registered and nothing is reported, so the call has to be
    // repeated once a world exists.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/TutorialPopup", BuildTutorialPopup);
}

} // namespace screens
