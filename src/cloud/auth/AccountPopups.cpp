/*
 * Builds the two account popups in code and registers their builders as named templates in the
 * current world. Both builders put their popup component on the root first, then call the shared
 * frame helper, which fills in the popup's background fields and returns the panel that holds the
 * labels and the single button. Each button handler reaches its popup through an ObjectRef and
 * ends in Disappear.
 */
#include "cloud/auth/AccountPopups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"

namespace cloud {
namespace {
using engine::Color;

const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);

// The shared frame: a dimmed background that closes the popup and a white panel.
engine::RectTransform& BuildFrame(engine::GameObject& root, ui::BasePopup& popup) {
    engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>();
    auto& backdrop =
        engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    auto& dim = backdrop.gameObject().AddComponent<engine::Image>();
    // The last value is the opacity: 150 of 255 is about 59 percent, so the scene stays visible
    // behind the popup.
    dim.setColor(Color::FromBytes(0, 0, 0, 150));
    // The popup only receives references to the dimmed image and its button here; no click handler
    // is attached at this point.
    popup.background = &dim;
    popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();
    auto& panel = engine::MakeUiElement("Panel", root.transform(), {0, 0}, {860, 560});
    panel.gameObject().AddComponent<engine::Image>().setColor(Color::white());
    return panel;
}

void BuildPlayerDetailsPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<PlayerDetailsPopup>();
    auto& panel = BuildFrame(root, popup);
    engine::MakeLabel("Title", panel, "Your nickname", {0, 170}, {780, 90}, 52, kInk);
    // The label starts blank and is kept in infoText so that SetNickname can fill it later.
    popup.infoText = &engine::MakeLabel("Info", panel, "", {0, 20}, {780, 90}, 44, kInk);
    auto& done = engine::MakeTextButton("Done", panel, "OK", {0, -170}, {340, 120},
                                        Color::FromBytes(0x27, 0xAE, 0x60));
    // The handler captures a checked reference instead of a raw pointer, so a click after the
    // popup is gone does nothing.
    engine::ObjectRef<PlayerDetailsPopup> ref(&popup);
    // The popup's own button: its handler goes with it.
    done.onClick
        .Add([ref] {
            if (ref) ref->Disappear();
        })
        .Forget();
}

void BuildAlreadyLoggedInPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<AlreadyLoggedInPopup>();
    auto& panel = BuildFrame(root, popup);
    engine::MakeLabel("Title", panel, "Already logged in", {0, 170}, {780, 90}, 52, kInk);
    engine::MakeLabel("Info", panel, "This account belongs to another player.", {0, 20}, {780, 90}, 36, kInk);
    auto& done = engine::MakeTextButton("Done", panel, "Done", {0, -170}, {340, 120},
                                        Color::FromBytes(0x27, 0xAE, 0x60));
    engine::ObjectRef<AlreadyLoggedInPopup> ref(&popup);
    done.onClick
        .Add([ref] {
            if (ref) ref->OnDone();
        })
        .Forget();
}

} // namespace

void PlayerDetailsPopup::SetNickname(const std::string& nick) {
    // The name is stored even when there is no label, so Nickname() returns it either way.
    nickname_ = nick;
    if (infoText) infoText->setText(nick);
}

void AlreadyLoggedInPopup::OnDone() {
    Disappear();
}

void EnsureAccountPopupTemplates() {
    // Without a current world nothing is registered, and the call has to be repeated once a world
    // exists.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/PlayerDetailsPopup", BuildPlayerDetailsPopup);
    templates.RegisterOnce("Popups/AlreadyLoggedInPopup", BuildAlreadyLoggedInPopup);
}

} // namespace cloud
