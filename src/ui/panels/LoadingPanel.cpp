#include "ui/panels/LoadingPanel.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace ui {

void LoadingPanel::PreAppear() {
    transform().SetAsLastSibling();
    StopPulse();
    if (auto* rt = logo.Get()) {
        pulse_ = engine::DOScale(*rt, LogoPulseScale, LogoPulseDuration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void LoadingPanel::PostDisappear() {
    transform().SetAsLastSibling();
    StopPulse();
}

void LoadingPanel::OnDestroy() {
    BasePanel::OnDestroy();
    pulse_.Kill();
}

void LoadingPanel::StopPulse() {
    pulse_.Kill();
    // The next pulse starts from the logo's resting size.
    if (auto* rt = logo.Get()) rt->setLocalScale({1, 1, 1});
}

LoadingPanel& MakeLoadingPanel(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("LoadingPanel", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xFB, 0xF8, 0xF3));
    // Swallows touches while a scene loads.
    backdrop.setRaycastTarget(true);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.setAlpha(0);

    auto& logoRt = engine::MakeUiElement("Logo", rt, {0, 120}, {360, 360});
    auto& logoImage = logoRt.gameObject().AddComponent<engine::Image>();
    logoImage.setSprite(engine::ShapeSprites::RoundedRect(256, 256, 64));
    logoImage.setColor(engine::Color::FromBytes(0x6A, 0xAA, 0x64));
    logoImage.setRaycastTarget(false);
    auto& letter =
        engine::MakeUiElement("Letter", logoRt, {0, 0}, {360, 360}).gameObject().AddComponent<engine::Text>();
    letter.setText("P");
    letter.setFontSize(220);
    letter.setColor(engine::Color::white());
    letter.setAlignment(engine::TextAlignment::Center);
    letter.setRaycastTarget(false);

    auto& panel = root.AddComponent<LoadingPanel>();
    panel.logo = &logoRt;
    root.SetActive(false);
    return panel;
}

} // namespace ui
