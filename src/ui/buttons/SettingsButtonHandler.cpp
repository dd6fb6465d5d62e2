/*
 * Opens the settings popup from a button, builds the round gear button, and shuts the gameplay
 * variant off when a level ends. A click passes through the base button to OpenSettings, which
 * remembers the popup it made so that a second one is not stacked on it. The gameplay variant
 * listens on the signal bus while enabled and works on the canvas group of its own object.
 */
#include "ui/buttons/SettingsButtonHandler.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/text/Text.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/game/GameStateSignal.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/popups/PopupService.h"
#include "ui/theme/ThemeHandlers.h"

namespace ui {

void SettingsButtonHandler::Construct(core::Optional<PopupService> popupService) {
    foundation::TakeIfGiven(popupService_, popupService);
}

void SettingsButtonHandler::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void SettingsButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    if (IsInteractable()) OpenSettings();
}

void SettingsButtonHandler::OpenSettings() {
    if (!popupService_ || opened_) return;
    auto created = popupService_->Create<SettingsPopup>();
    // The result is used if the creation has already finished; otherwise opened_ stays empty and a
    // later tap may try again.
    SettingsPopup* popup = created.IsCompleted() ? created.Result() : nullptr;
    if (!popup) return;
    opened_ = popup;
    // Set before Appear, so the popup is in the right state when it shows.
    popup->SetPopupState(popupState);
    popup->Appear();
}

void GamePlaySettingsButtonHandler::InjectFrom(core::DiContainer& container) {
    SettingsButtonHandler::InjectFrom(container);
    foundation::TakeIfGiven(signalBus_, container.TryResolve<core::SignalBus>());
    // Injected after it woke: follow the game state from now on.
    if (isActiveAndEnabled()) OnEnable();
}

engine::CanvasGroup* GamePlaySettingsButtonHandler::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

void GamePlaySettingsButtonHandler::OnEnable() {
    SettingsButtonHandler::OnEnable();
    // The bus may be absent or may not have this signal declared; the button then stays live when
    // the level ends.
    if (!signalBus_ || !signalBus_->IsDeclared<foundation::GameStateSignal>()) return;
    KeepWhileEnabled(signalBus_->Subscribe<foundation::GameStateSignal>([this](const foundation::GameStateSignal& signal) {
        const auto state = signal.GameState();
        if (state != foundation::GameState::Won && state != foundation::GameState::Failed) return;
        if (auto* group = CanvasGroup()) {
            // Input is cut at once while the fade to 0.5 takes 0.2 seconds, so a tap during the
            // fade does not open the popup.
            group->setInteractable(false);
            group->setBlocksRaycasts(false);
            engine::DOFade(*group, DimmedAlpha, DimDuration);
        }
    }));
}

} // namespace ui

namespace ui::detail {

engine::GameObject& SettingsButtonObject(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position) {
    auto& rt = engine::MakeUiElement("SettingsButton", parent, position, {104, 104});
    rt.SetAnchors(anchor, anchor);
    // Set again once the anchors are in place, so the offset counts from the given anchor.
    rt.setAnchoredPosition(position);
    auto& object = rt.gameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::Circle(128));
    image.setColor(engine::Color::FromBytes(0xDC, 0xD6, 0xCE));
    object.AddComponent<ThemeHandlerImageColor>().colorName = "ButtonSecondary";
    object.AddComponent<engine::Button>();
    // MakeSettingsButton adds the handler after this, so the group is already there for the
    // gameplay variant to find.
    object.AddComponent<engine::CanvasGroup>();
    // The gear of the font (U+2699).
    auto& gear = engine::MakeLabel("Icon", rt, "\xE2\x9A\x99", {0, 4}, {96, 96}, 66,
                                   engine::Color::FromBytes(0x4C, 0x4C, 0x4C));
    // The label takes no raycasts, so touches reach the circle image that carries the button.
    gear.setRaycastTarget(false);
    gear.gameObject().AddComponent<ThemeHandlerTextColor>().colorName = "ButtonSecondaryText";
    return object;
}

} // namespace ui::detail
