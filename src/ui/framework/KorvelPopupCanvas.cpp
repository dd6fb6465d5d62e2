/*
 * Builds the framework's popups in code instead of loading them from assets. Each template is a
 * builder that makes a stretched root, adds the popup component and calls a layout function, which
 * creates the widgets and stores pointers to them in the popup's fields. BuildKorvelPopupCanvas
 * only registers these builders with the handler; a popup's objects come into being when its
 * template is instantiated.
 */
#include "ui/framework/KorvelPopupCanvas.h"

#include <string>

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/AuthenticationPopups.h"
#include "ui/framework/BannedPlayerPopup.h"
#include "ui/framework/ConflictPopup.h"
#include "ui/framework/ForceUpdatePopup.h"
#include "ui/framework/InfoPopup.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/MultiButtonPopup.h"

namespace framework {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);
const Color kConfirm = Color::FromBytes(0x27, 0xAE, 0x60);
const Color kReject = Color::FromBytes(0xC0, 0x39, 0x2B);
const Color kNeutral = Color::FromBytes(0x7F, 0x8C, 0x8D);
// Shared by the confirmation and info layouts. Their positions are offsets from the panel's
// centre, so its edges lie at 450 and -450 on both axes.
constexpr Vector2 kPanelSize{900, 900};

// The label starts empty because the popup or its template supplies the text later. Wrapping lets
// long descriptions run over several lines within the given size.
engine::Text& Label(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                    float fontSize, engine::FontStyle style) {
    auto& label = engine::MakeLabel(name, parent, "", position, size, fontSize, kInk);
    label.setFontStyle(style);
    label.setEnableWordWrapping(true);
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& caption,
                           Vector2 position, Vector2 size, Color fill) {
    auto& button = engine::MakeTextButton(name, parent, caption, position, size, fill);
    // The caption is a Text below the button, not on it. The lookup result is used unchecked, so
    // this relies on MakeTextButton creating that child.
    button.GetComponentInChildren<engine::Text>()->setFontStyle(engine::FontStyle::Bold);
    return button;
}

engine::Button& CloseButton(engine::Transform& panel) {
    // Half of 90 added to 390 gives 435, which leaves 15 units to the panel's top and right edges
    // at 450.
    return MakeButton("CloseButton", panel, "X", {390, 390}, {90, 90}, kNeutral);
}

// The pointers are taken by reference, so the popup's own fields are what gets filled.
void Texts(engine::Transform& panel, engine::Text*& title, engine::Text*& description) {
    title = &Label("Title", panel, {0, 350}, {780, 110}, 64, engine::FontStyle::Bold);
    description = &Label("Description", panel, {0, 40}, {780, 480}, 42, engine::FontStyle::Regular);
}

// One button of a multi-button popup: the column's layout sizes it.
void BuildListButton(GameObject& root) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.setSizeDelta({700, 100});
    auto& element = root.AddComponent<engine::LayoutElement>();
    element.setPreferredHeight(100);
    auto& image = root.AddComponent<engine::Image>();
    // Sliced drawing keeps the rounded corners at their size while the middle stretches to the
    // button's width.
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 32));
    image.setType(engine::Image::Type::Sliced);
    image.setColor(Color::FromBytes(0x34, 0x49, 0x5E));
    root.AddComponent<engine::Button>();
    auto& label = engine::MakeLabel("Label", rt, "", {0, 0}, {680, 90}, 40, Color::white());
    // Replaces the 680 by 90 size given above, so the caption follows the button when its size
    // changes.
    engine::StretchToParent(label.rectTransform());
}

// T must derive from ConfirmationPopup, since the layout function fills that class's fields. The
// returned builder captures nothing and can be run again for each new root.
template <typename T> engine::TemplateBuilder Confirmation() {
    return [](GameObject& root) {
        MakePopupRoot(root);
        BuildConfirmationPopupLayout(root.AddComponent<T>());
    };
}
// A confirmation whose template carries its own texts (the popup keeps them).
template <typename T> engine::TemplateBuilder Confirmation(const char* title, const char* description) {
    // Captures the bare pointers, not copies of the texts, so both strings must outlive the
    // builder. String literals do.
    return [title, description](GameObject& root) {
        MakePopupRoot(root);
        auto& popup = root.AddComponent<T>();
        BuildConfirmationPopupLayout(popup);
        // Has to follow the layout call, which creates the labels and sets these pointers.
        popup.titleText->setText(title);
        popup.descriptionText->setText(description);
    };
}
// T must derive from InfoPopup, whose fields the layout fills.
template <typename T> engine::TemplateBuilder Info() {
    return [](GameObject& root) {
        MakePopupRoot(root);
        BuildInfoPopupLayout(root.AddComponent<T>());
    };
}
// T must derive from MultiButtonPopup, which also receives the column and the builder for its
// buttons.
template <typename T> engine::TemplateBuilder MultiButton() {
    return [](GameObject& root) {
        MakePopupRoot(root);
        BuildMultiButtonPopupLayout(root.AddComponent<T>());
    };
}
} // namespace

void MakePopupRoot(GameObject& root) {
    engine::StretchToParent(root.AddComponent<RectTransform>());
}

// Background and content are siblings under the root, with the background made first so that the
// panel draws over it. Because only the content is scaled, the dimming covers the full screen from
// the start and just fades.
RectTransform& BuildPopupFrame(KorvelPopup& popup, Vector2 size) {
    auto& root = popup.transform();
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Background", root, {0, 0}, {0, 0}));
    auto& dimImage = dim.gameObject().AddComponent<engine::Image>();
    // The alpha of 160 out of 255, about 0.63, is what KorvelPopup::Show reads as the end value of
    // the fade.
    dimImage.setColor(Color::FromBytes(0, 0, 0, 160));
    // Catches touches so nothing under the popup reacts.
    dimImage.setRaycastTarget(true);
    popup.background = &dimImage;

    auto& content = engine::MakeUiElement("Content", root, {0, 0}, size);
    auto& panel = content.gameObject().AddComponent<engine::Image>();
    panel.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    panel.setType(engine::Image::Type::Sliced);
    panel.setColor(Color::FromBytes(0xFB, 0xF8, 0xF3));
    popup.popupContent = &content;
    return content;
}

void BuildConfirmationPopupLayout(ConfirmationPopup& popup) {
    auto& content = BuildPopupFrame(popup, kPanelSize);
    Texts(content, popup.titleText, popup.descriptionText);
    // Confirm spans 20 to 360 horizontally and reject -360 to -20, which leaves a gap of 40
    // between them.
    popup.confirmButton = &MakeButton("ConfirmButton", content, "OK", {190, -340}, {340, 120}, kConfirm);
    popup.rejectButton = &MakeButton("RejectButton", content, "Cancel", {-190, -340}, {340, 120}, kReject);
    popup.closeButton = &CloseButton(content);
}

void BuildInfoPopupLayout(InfoPopup& popup) {
    auto& content = BuildPopupFrame(popup, kPanelSize);
    Texts(content, popup.titleText, popup.descriptionText);
    popup.button = &MakeButton("Button", content, "OK", {0, -340}, {400, 120}, kConfirm);
    popup.closeButton = &CloseButton(content);
}

void BuildMultiButtonPopupLayout(MultiButtonPopup& popup) {
    // Taller than the shared panel size to make room for the column, so the top and bottom edges
    // lie at 650 and -650.
    auto& content = BuildPopupFrame(popup, {900, 1300});
    popup.titleText = &Label("Title", content, {0, 560}, {780, 110}, 64, engine::FontStyle::Bold);
    popup.descriptionText = &Label("Description", content, {0, 400}, {780, 200}, 42, engine::FontStyle::Regular);
    // The column reaches from 270 down to -590. The description above ends at 300 and the panel at
    // -650, so it touches neither.
    auto& column = engine::MakeUiElement("Buttons", content, {0, -160}, {760, 860});
    auto& layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.setSpacing(20);
    // Without forced expansion a few buttons stay together instead of being spread over the whole
    // column.
    layout.setChildForceExpandHeight(false);
    // Buttons keep their own height of 100. Seven of them with spacing 20 need 7 * 100 + 6 * 20 =
    // 820 of the column's 860 units.
    layout.setChildControlHeight(false);
    popup.buttonsContainer = &column;
    // The button template is the builder function itself, not an existing object.
    popup.buttonPrefab = BuildListButton;
    // The CloseButton helper places its button for a panel whose top is at 450. Here 590 + 45 =
    // 635 keeps the same 15 units below the top at 650.
    popup.closeButton = &MakeButton("CloseButton", content, "X", {390, 590}, {90, 90}, kNeutral);
}

KorvelPopupHandler& BuildKorvelPopupCanvas() {
    auto& canvasObject = GameObject::Create("KorvelPopupCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(KorvelPopupCanvasSortingOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();

    auto& handler = canvasObject.AddComponent<KorvelPopupHandler>();
    // Base types first: a Show<Base> takes the first template that makes one.
    handler.AddTemplate<ConfirmationPopup>(Confirmation<ConfirmationPopup>());
    // The type arguments after the first are the base types this template may also be asked for
    // by.
    handler.AddTemplate<BannedPlayerPopup, ConfirmationPopup>(Confirmation<BannedPlayerPopup>());
    handler.AddTemplate<ForceUpdatePopup, ConfirmationPopup>(Confirmation<ForceUpdatePopup>());
    handler.AddTemplate<ConflictPopup, ConfirmationPopup>(Confirmation<ConflictPopup>());
    // The texts belong to the template, so an Initialize call without a title or description
    // leaves them showing.
    handler.AddTemplate<AuthenticationPopup, ConfirmationPopup>(Confirmation<AuthenticationPopup>(
        "Your account", "Link a sign-in provider to keep your progress, or sign out."));
    handler.AddTemplate<LogoutPopup, ConfirmationPopup>(
        Confirmation<LogoutPopup>("Sign out", "Do you want to sign out of this account?"));
    handler.AddTemplate<InfoPopup>(Info<InfoPopup>());
    handler.AddTemplate<AuthenticationStatusPopup, InfoPopup>(Info<AuthenticationStatusPopup>());
    handler.AddTemplate<ConnectionLostPopup, InfoPopup>(Info<ConnectionLostPopup>());
    handler.AddTemplate<MultiButtonPopup>(MultiButton<MultiButtonPopup>());
    // AuthenticationPopupBase has no template of its own, so a request for it finds LinkingPopup,
    // which is registered before LoginPopup.
    handler.AddTemplate<LinkingPopup, AuthenticationPopupBase, MultiButtonPopup>(MultiButton<LinkingPopup>());
    handler.AddTemplate<LoginPopup, AuthenticationPopupBase, MultiButtonPopup>(MultiButton<LoginPopup>());
    return handler;
}

} // namespace framework
