/*
 * Runs the logo pulse around the panel's transitions and builds the loading panel's objects in
 * code. The pulse starts before the appear transition and stops after a completed disappear or on
 * destruction. It loops without end, so the shared tween id is the handle by which it is stopped.
 */
#include "ui/panels/LoadingPanel.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/panels/FadePanelExtension.h"

namespace ui {

void LoadingPanel::PreAppear() {
    BasePanel::PreAppear();
    transform().SetAsLastSibling();
    if (auto* rt = logo.Get()) {
        // One leg takes 0.7 seconds, shrinking from the current scale to 0.74, and the next goes
        // back, so a full pulse lasts 1.4 seconds.
        engine::DOScale(*rt, LogoPulseScale, LogoPulseDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(engine::TweenId(static_cast<const BasePanel*>(this)));
    }
}

void LoadingPanel::PostDisappear() {
    BasePanel::PostDisappear();
    transform().SetAsLastSibling();
    // Restarting puts the logo back to its resting size before the pulse goes.
    const engine::TweenId id(static_cast<const BasePanel*>(this));
    engine::Tween::Restart(id);
    engine::Tween::Kill(id);
}

void LoadingPanel::OnDestroy() {
    BasePanel::OnDestroy();
    // PostDisappear is skipped when destruction cancels the transition, so the endless pulse has
    // to be killed here as well.
    engine::Tween::Kill(engine::TweenId(static_cast<const BasePanel*>(this)));
}

LoadingPanel& MakeLoadingPanel(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("LoadingPanel", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xFB, 0xF8, 0xF3));
    // Swallows touches while a scene loads.
    backdrop.setRaycastTarget(true);
    // Alpha 0 matches the fade extension's default disappearFade, so the first appear fades up
    // from nothing.
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<FadePanelExtension>();

    auto& logoRt = engine::MakeUiElement("Logo", rt, {0, 120}, {360, 360});
    auto& logoImage = logoRt.gameObject().AddComponent<engine::Image>();
    logoImage.setSprite(engine::ShapeSprites::RoundedRect(256, 256, 64));
    logoImage.setColor(engine::Color::FromBytes(0x6A, 0xAA, 0x64));
    logoImage.setRaycastTarget(false);
    // The letter is a child of the logo, so it scales with the pulse.
    auto& letter =
        engine::MakeUiElement("Letter", logoRt, {0, 0}, {360, 360}).gameObject().AddComponent<engine::Text>();
    letter.setText("P");
    letter.setFontSize(220);
    letter.setColor(engine::Color::white());
    letter.setAlignment(engine::TextAlignment::Center);
    letter.setRaycastTarget(false);

    auto& panel = root.AddComponent<LoadingPanel>();
    panel.logo = &logoRt;
    // The object starts switched off; Appear switches it on.
    root.SetActive(false);
    return panel;
}

} // namespace ui
