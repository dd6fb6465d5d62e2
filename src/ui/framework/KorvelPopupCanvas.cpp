#include "ui/framework/KorvelPopupCanvas.h"

#include <string>

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/BannedPlayerPopup.h"
#include "ui/framework/KorvelPopupHandler.h"

namespace framework {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Text& Label(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                    float fontSize, engine::FontStyle style) {
    // Popup texts may come from the server: the label reads no markup.
    auto& label =
        engine::MakeLabel(name, parent, "", position, size, fontSize, Color::FromBytes(0x2C, 0x3E, 0x50));
    label.setFontStyle(style);
    label.setEnableWordWrapping(true);
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& caption,
                           Vector2 position, Vector2 size, Color fill) {
    auto& button = engine::MakeTextButton(name, parent, caption, position, size, fill);
    button.GetComponentInChildren<engine::Text>()->setFontStyle(engine::FontStyle::Bold);
    return button;
}
} // namespace

void MakePopupRoot(GameObject& root) {
    engine::StretchToParent(root.AddComponent<RectTransform>());
}

void BuildConfirmationPopupLayout(ConfirmationPopup& popup) {
    auto& root = popup.transform();

    auto& dim = engine::MakeUiElement("Background", root, {0, 0}, {0, 0});
    engine::StretchToParent(dim);
    auto& dimImage = dim.gameObject().AddComponent<engine::Image>();
    dimImage.setColor(Color::FromBytes(0, 0, 0, 160));
    // Catches touches so nothing under the popup reacts.
    dimImage.setRaycastTarget(true);
    popup.background = &dim.gameObject().AddComponent<engine::CanvasGroup>();

    auto& content = engine::MakeUiElement("Content", root, {0, 0}, {900, 900});
    auto& panel = content.gameObject().AddComponent<engine::Image>();
    panel.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    panel.setType(engine::Image::Type::Sliced);
    panel.setColor(Color::FromBytes(0xFB, 0xF8, 0xF3));
    popup.content = &content;

    popup.titleText = &Label("Title", content, {0, 350}, {780, 110}, 64, engine::FontStyle::Bold);
    popup.descriptionText =
        &Label("Description", content, {0, 40}, {780, 480}, 42, engine::FontStyle::Regular);
    popup.confirmButton = &MakeButton("ConfirmButton", content, "OK", {190, -340}, {340, 120},
                                      Color::FromBytes(0x27, 0xAE, 0x60));
    popup.rejectButton = &MakeButton("RejectButton", content, "Cancel", {-190, -340}, {340, 120},
                                     Color::FromBytes(0xC0, 0x39, 0x2B));
    popup.closeButton =
        &MakeButton("CloseButton", content, "X", {390, 390}, {90, 90}, Color::FromBytes(0x7F, 0x8C, 0x8D));
}

KorvelPopupHandler& BuildKorvelPopupCanvas(std::shared_ptr<core::SignalBus> signalBus) {
    auto& canvasObject = GameObject::Create("KorvelPopupCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(KorvelPopupCanvasSortingOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();

    auto& handler = canvasObject.AddComponent<KorvelPopupHandler>();
    handler.signalBus = std::move(signalBus);
    handler.AddTemplate<ConfirmationPopup>(ConfirmationPopupTemplate<ConfirmationPopup>());
    handler.AddTemplate<BannedPlayerPopup>(ConfirmationPopupTemplate<BannedPlayerPopup>());
    return handler;
}

} // namespace framework
