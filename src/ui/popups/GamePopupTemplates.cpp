/*
 * Builds the UI's popups in code and registers a builder for each template name with the current
 * world. A builder receives an empty root, gives it the fading base, adds the popup component and
 * its children, and stores in the popup the references it needs later. The covers share one
 * helper, while the settings and language builders are only registered here.
 */
#include "ui/popups/GamePopupTemplates.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/ConfettiPopup.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/NoInternetPopup.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/popups/SettingsPopupTemplates.h"
#include "ui/popups/TransitionPopupGamePlay.h"

namespace ui {

namespace {
using engine::Color;

// A full-screen cover that takes every touch; `shade` is its colour (clear for the blocker).
template <typename T> engine::RectTransform& Cover(engine::GameObject& root, Color shade, T*& popup) {
    // The rect transform, canvas group and fade go onto the root first; the popup component and
    // the image then join them on the same object. No background button is set, so a tap on a
    // cover does not close it.
    auto& rt = BuildFadingPopupRoot(root);
    // The out parameter lets the compiler deduce T from the caller's pointer, and hands the new
    // component back for further setup.
    popup = &root.AddComponent<T>();
    // BasePopup::PreAppear reads this flag, so covers come up without the popup sound.
    popup->playAppearSound = false;
    auto& image = root.AddComponent<engine::Image>();
    image.setColor(shade);
    // Touches are caught through this flag and not through the shade, which is fully clear for the
    // blocker.
    image.setRaycastTarget(true);
    return rt;
}

void BuildLoadingPopup(engine::GameObject& root) {
    LoadingPopup* popup = nullptr;
    // Alpha 0x80 is 128 of 255, about half, so the screen stays visible behind the black.
    auto& rt = Cover(root, Color::FromBytes(0, 0, 0, 0x80), popup);
    auto& spinner = engine::MakeUiElement("Spinner", rt, {0, 60}, {140, 140});
    auto& ring = spinner.gameObject().AddComponent<engine::Image>();
    ring.setSprite(engine::ShapeSprites::Ring(128, 14));
    ring.setColor(Color::white());
    LocalizedLabel("Text", rt, "loading", {0, -80}, {800, 90}, 48, "TextOnColor");
}

void BuildTransitionPopup(engine::GameObject& root) {
    TransitionPopup* popup = nullptr;
    // The gameplay transition below uses the same shade; change both to keep the two covers alike.
    Cover(root, Color::FromBytes(0xF7, 0xF3, 0xEE), popup);
}

void BuildRaycastBlockerPopup(engine::GameObject& root) {
    RaycastBlockerPopup* popup = nullptr;
    Cover(root, Color(0, 0, 0, 0), popup);
}

void BuildTransitionPopupGamePlay(engine::GameObject& root) {
    TransitionPopupGamePlay* popup = nullptr;
    auto& rt = Cover(root, Color::FromBytes(0xF7, 0xF3, 0xEE), popup);
    auto& logo = engine::MakeUiElement("Logo", rt, {0, 0}, {700, 200});
    auto& text = logo.gameObject().AddComponent<engine::Text>();
    // Set directly, with no LocalizedText component, so this text is the same in every language.
    text.setText("Pellum");
    text.setFontSize(150);
    text.setFontStyle(engine::FontStyle::Bold);
    text.setColor(Color::FromBytes(0x2C, 0x3E, 0x50));
    text.setAlignment(engine::TextAlignment::Center);
    popup->logo = &logo;
}

void BuildNoInternetPopup(engine::GameObject& root) {
    auto& rt = BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<NoInternetPopup>();
    // Passing false leaves the popup's backgroundButton unset: the dim is drawn, but only the
    // close button or the returning network closes this popup.
    BuildPopupDim(rt, popup, false);
    auto& panel = BuildPopupPanel(rt, {860, 560});
    auto& title = LocalizedLabel("Title", panel, "no-connection", {0, 170}, {700, 100}, 60, "Title");
    title.setFontStyle(engine::FontStyle::Bold);
    LocalizedLabel("Message", panel, "connect-to-internet", {0, 20}, {740, 150}, 44);
    auto& close = LocalizedButton<DefaultButton>("CloseButton", panel, "close", {0, -170}, {380, 110}, true);
    // NoInternetPopup::Initialize hooks its click handler onto this reference, so it must be set
    // before that runs.
    popup.closeButton = close.Button();
}

void BuildConfettiPopup(engine::GameObject& root) {
    auto& rt = BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<ConfettiPopup>();
    // The step of 2 skips 0, so side is -1 and then 1: the emitters sit at x = -420 and x = 420,
    // both at y = -900.
    for (int side = -1; side <= 1; side += 2) {
        auto& emitter = engine::MakeUiElement(side < 0 ? "ConfettiLeft" : "ConfettiRight", rt,
                                              {side * 420.0f, -900}, {10, 10});
        popup.confettiParticles.emplace_back(&emitter.gameObject().AddComponent<engine::ParticleSystem>());
    }
    auto& text = engine::MakeUiElement("WellDone", rt, {0, 200}, {900, 200});
    // Celebrate scales this object from here up to 1. At full size from the start, the text would
    // show before its pop. The label is a child, so it scales along.
    text.setLocalScale({0, 0, 0});
    auto& label = LocalizedLabel("Text", text, "well-done", {0, 0}, {900, 200}, 110, "Title");
    label.setFontStyle(engine::FontStyle::Bold);
    popup.wellDoneText = &text;
}
} // namespace

void EnsureUiPopupTemplates() {
    // Without a current world nothing is registered, so the call has to be repeated once there is
    // one.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/LoadingPopup", BuildLoadingPopup);
    templates.RegisterOnce("Popups/TransitionPopup", BuildTransitionPopup);
    templates.RegisterOnce("Popups/RaycastBlockerPopup", BuildRaycastBlockerPopup);
    templates.RegisterOnce("Popups/TransitionPopupGamePlay", BuildTransitionPopupGamePlay);
    templates.RegisterOnce("Popups/NoInternetPopup", BuildNoInternetPopup);
    templates.RegisterOnce("Popups/ConfettiPopup", BuildConfettiPopup);
    templates.RegisterOnce("Popups/SettingsPopup", BuildSettingsPopup);
    templates.RegisterOnce("Popups/LanguagePopup", BuildLanguagePopup);
}

} // namespace ui
