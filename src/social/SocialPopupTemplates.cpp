/*
 * Assembles the account popups in code and registers one builder per template name. Each builder
 * first adds its popup component to the root, because the dim built in Frame needs it, then lays
 * out the panel and stores pointers to the pieces in the popup's fields. Buttons with an action
 * reach their popup through a checked reference in ActionButton. The bad-word text is read once
 * per registration call and travels to the nickname builder in a shared pointer.
 */
#include "social/SocialPopupTemplates.h"

#include <memory>
#include <string>

#include "core/log/Log.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/files/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "social/EraseDataConfirmationPopup.h"
#include "social/LoginPopup.h"
#include "social/PlayerNamePopup.h"
#include "ui/buttons/BaseAuthButton.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupLayouts.h"

namespace social {
namespace {

using engine::Color;
// Dark text colour for light backgrounds: the typed nickname, the sign-out question and the Google
// button's label.
const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);
const Color kRefusal = Color::FromBytes(0xC0, 0x39, 0x2B);

// The popup's root, dim and panel.
engine::RectTransform& Frame(engine::GameObject& root, ui::BasePopup& popup, engine::Vector2 size, bool tapCloses) {
    // The root comes first, as both the dim and the panel are built on it. The returned rect is
    // the panel, so whatever a builder adds to it sits inside the panel and not on the dim.
    auto& rt = ui::BuildFadingPopupRoot(root);
    ui::BuildPopupDim(rt, popup, tapCloses);
    return ui::BuildPopupPanel(rt, size);
}

// Popup is a template parameter so that the action receives the concrete popup type and can call
// its OnBack or OnConfirm without a cast.
template <typename Popup, typename Action>
ui::DefaultButton& ActionButton(const std::string& name, engine::Transform& panel, const std::string& key,
                                engine::Vector2 position, bool primary, Popup& popup, Action action) {
    auto& button = ui::LocalizedButton<ui::DefaultButton>(name, panel, key, position, {340, 120}, primary);
    // The reference is tested at click time, so a click that arrives after the popup is gone does
    // nothing.
    engine::ObjectRef<Popup> self(&popup);
    // The popup's own button: the handler goes with it.
    button.onPointerClickEvent.Add([self, action] {
        if (self) action(*self);
    }).Forget();
    return button;
}

void BuildPlayerNamePopup(engine::GameObject& root, const std::shared_ptr<std::string>& badWords) {
    auto& popup = root.AddComponent<PlayerNamePopup>();
    // The raw JSON text is handed over here, not a parsed list.
    popup.badWordsText = *badWords;
    auto& panel = Frame(root, popup, {900, 720}, true);
    ui::LocalizedLabel("Title", panel, "player-name-title", {0, 250}, {800, 90}, 56, "Title")
        .setFontStyle(engine::FontStyle::Bold);
    auto& fieldRect = engine::MakeUiElement("NameField", panel, {0, 100}, {760, 120});
    auto& fieldImage = fieldRect.gameObject().AddComponent<engine::Image>();
    fieldImage.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 32));
    fieldImage.setType(engine::Image::Type::Sliced);
    fieldImage.setColor(Color::FromBytes(0xEC, 0xF0, 0xF1));
    auto& field = fieldRect.gameObject().AddComponent<engine::InputField>();
    auto& fieldText = engine::MakeLabel("Text", fieldRect, "", {0, 0}, {720, 100}, 52, kInk);
    // With rich text off, tags a player types appear as typed instead of changing the look of the
    // text.
    fieldText.setRichText(false);
    // The text lies over the field's image; without this it would catch the touches meant for the
    // input field.
    fieldText.setRaycastTarget(false);
    field.setTextComponent(&fieldText);
    popup.inputField = &field;
    auto& info = engine::MakeLabel("Info", panel, "", {0, -40}, {800, 110}, 36, kRefusal);
    info.setEnableWordWrapping(true);
    popup.infoText = &info;
    // The handler added here does nothing. The popup gets the button itself through doneButton.
    auto& done = ActionButton("DoneButton", panel, "done", {0, -230}, true, popup, [](PlayerNamePopup&) {});
    popup.doneButton = done.Button();
}

// The provider is the stem of both text keys: "google" gives "google-sign-in" and
// "google-sign-out". The button's label starts empty.
ui::BaseAuthButton& AuthButton(const std::string& name, engine::Transform& panel, const std::string& provider,
                               engine::Vector2 position, Color fill, Color ink) {
    auto& button = engine::MakeTextButton(name, panel, "", position, {680, 120}, fill, 44);
    auto& auth = button.gameObject().AddComponent<ui::BaseAuthButton>();
    auth.description = name;
    auth.signInText = provider + "-sign-in";
    auth.signOutText = provider + "-sign-out";
    // Without a child of this name buttonText stays unset and the ink colour is not applied.
    if (auto* label = button.transform().Find("Label")) {
        auto* text = label->gameObject().GetComponent<engine::Text>();
        text->setColor(ink);
        text->setRaycastTarget(false);
        auth.buttonText = text;
    }
    return auth;
}

void BuildLoginPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<LoginPopup>();
    auto& panel = Frame(root, popup, {900, 1100}, true);
    auto& counter = economy::MakeCurrencyPanel(panel, "GemCounter", foundation::CurrencyID::GemID, {0, -90});
    popup.currencyContent = &counter;
    ui::LocalizedLabel("Title", panel, "save-progress", {0, 290}, {800, 90}, 56, "Title")
        .setFontStyle(engine::FontStyle::Bold);
    // Icon, amount and message are all children of this row, so switching freeGemGO on or off
    // covers the three together.
    auto& freeGem = engine::MakeUiElement("FreeGem", panel, {0, 130}, {800, 180});
    popup.freeGemGO = &freeGem;
    auto& icon = engine::MakeUiElement("GemIcon", freeGem, {-300, 0}, {110, 110});
    auto& gem = icon.gameObject().AddComponent<engine::Image>();
    gem.setSprite(engine::ShapeSprites::Circle(128));
    gem.setColor(Color::FromBytes(0x3A, 0xB0, 0xE8));
    gem.setRaycastTarget(false);
    popup.gemIconTransform = &icon;
    // A child of the icon, so the amount moves along when the icon's transform is moved.
    popup.freeGemAmountTMP = &engine::MakeLabel("Amount", icon, "", {0, 0}, {110, 80}, 40, Color::white());
    popup.freeGemMsgTMP = &ui::LocalizedLabel("Message", freeGem, "connect-and-get-your-gems", {70, 0}, {600, 150}, 40);
    // The three buttons step down by 150 and are 120 high, which leaves a gap of 30 between them.
    popup.facebookSignIn = &AuthButton("FacebookButton", panel, "facebook", {0, -70},
                                       Color::FromBytes(0x18, 0x77, 0xF2), Color::white());
    popup.googleSignIn = &AuthButton("GoogleButton", panel, "google", {0, -220}, Color::white(), kInk);
    popup.appleSignIn = &AuthButton("AppleButton", panel, "apple", {0, -370}, Color::black(), Color::white());
    popup.closeButton = &ui::BuildCloseButton(panel, popup);
}

void BuildSignOutConfirmPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<SignOutConfirmPopup>();
    auto& panel = Frame(root, popup, {860, 560}, true);
    // A plain label: the provider's name goes into its text.
    auto& info = engine::MakeLabel("Info", panel, "", {0, 90}, {760, 200}, 48, kInk);
    info.setEnableWordWrapping(true);
    // The provider's name is shown literally, without being read as formatting.
    info.setRichText(false);
    popup.infoText = &info;
    // The two buttons are 380 apart and 340 wide, so 40 stays free between them. A longer row
    // would need both positions changed.
    ActionButton("BackButton", panel, "back", {-190, -170}, false, popup, [](SignOutConfirmPopup& p) { p.OnBack(); });
    ActionButton("ConfirmButton", panel, "sign-out", {190, -170}, true, popup,
                 [](SignOutConfirmPopup& p) { p.OnConfirm(); });
}

void BuildEraseDataConfirmationPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<EraseDataConfirmationPopup>();
    // A tap on the dim does not close this popup, unlike the other three, and no close button is
    // built: the player answers with one of the two buttons.
    auto& panel = Frame(root, popup, {900, 640}, false);
    ui::LocalizedLabel("Title", panel, "erase-data", {0, 210}, {800, 90}, 56, "Title")
        .setFontStyle(engine::FontStyle::Bold);
    ui::LocalizedLabel("Message", panel, "erase-data-question", {0, 50}, {780, 200}, 42);
    ActionButton("BackButton", panel, "back", {-190, -200}, false, popup,
                 [](EraseDataConfirmationPopup& p) { p.OnBack(); });
    ActionButton("ConfirmButton", panel, "confirm", {190, -200}, true, popup,
                 [](EraseDataConfirmationPopup& p) { p.OnConfirm(); });
}

} // namespace

// Does nothing without a current world, not even the file read, so it has to be called again once
// a world exists.
void EnsureSocialPopupTemplates(const std::filesystem::path& contentDir) {
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    // "[]" is an empty JSON array: if the file can't be read, the nickname popup still opens and
    // simply has no bad words to look for. The lambda below holds a share of the pointer, which
    // keeps the text alive after this function returns.
    auto badWords = std::make_shared<std::string>("[]");
    if (auto text = engine::Files::ReadText(contentDir / "social" / "BadWords.json"))
        *badWords = *text;
    else
        core::Log::Warning("Player name: no bad-word list in the content folder");
    // The template is called PlayerDetailsPopup but its component is PlayerNamePopup; a search for
    // one name misses the other.
    templates.RegisterOnce("Popups/PlayerDetailsPopup",
                           [badWords](engine::GameObject& root) { BuildPlayerNamePopup(root, badWords); });
    templates.RegisterOnce("Popups/LoginPopup", BuildLoginPopup);
    templates.RegisterOnce("Popups/SignOutConfirmPopup", BuildSignOutConfirmPopup);
    templates.RegisterOnce("Popups/EraseDataConfirmationPopup", BuildEraseDataConfirmationPopup);
}

} // namespace social
