/*
 * Runs a text bubble's life as scale tweens on the overlay's own transform: it grows in PreAppear
 * and shrinks in PreDisappear, which ends by destroying the overlay. Both kill the transform's
 * running tween first, so an appear and a disappear never drive the scale together. An anchor
 * supplies the appear position, and Reposition reads it again later.
 */
#include "ui/tutorial/TextTutorials.h"

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui {

namespace {
engine::Vector2 LocalXY(const engine::Transform& t) {
    const auto p = t.localPosition();
    return {p.x, p.y};
}
} // namespace

void TextTutorialBase::SetDefaults() {
    // In place of the hand's defaults.
    rotation = 0;
    duration = 0.15f;
    scale = 1;
    text.clear();
    ease = engine::Ease::OutBack;
    textOffset = {0, 0};
    appearPositions = {{0, 0}};
}

void TextTutorialBase::PreAppear() {
    // Calls BasePanel directly, so any appear step of the hand overlays is bypassed for text.
    BasePanel::PreAppear();
    // The bubble scales in instead of fading.
    if (auto* group = CanvasGroup()) group->setAlpha(1);
    if (auto* bubble = textArea.Get()) bubble->transform().setLocalRotationZ(rotation);
    MoveTo(AppearPosition());
    engine::Tween::Kill(&transform());
    transform().setLocalScale({0, 0, 0});
    engine::DOScale(transform(), scale, duration).SetEase(ease);
    if (!textArea) return;
    if (!HasBlankText()) {
        SetText(text, false);
    } else {
        core::Log::Info("Text is null!");
        textArea->gameObject().SetActive(false);
    }
}

void TextTutorialBase::PreDisappear() {
    BasePanel::PreDisappear();
    engine::Tween::Kill(&transform());
    // The tween's callback runs later, so it holds an ObjectRef and checks it instead of relying
    // on a raw this.
    engine::ObjectRef<TextTutorialBase> self(this);
    engine::DOScale(transform(), 0.0f, duration).SetEase(engine::Ease::InBack).OnComplete([self] {
        auto* tutorial = self.Get();
        if (!tutorial) return;
        tutorial->SetDefaults();
        tutorial->DestroySelf();
    });
}

void TextTutorialBase::SetAnchor(engine::RectTransform* anchor) {
    if (!anchor) return;
    anchorRT = anchor;
    SetAppearPosition(LocalXY(*anchor));
}

void TextTutorialBase::Reposition() {
    auto* anchor = anchorRT.Get();
    if (!anchor) return;
    // Stored as well as moved to, so that a later PreAppear starts from the refreshed place.
    SetAppearPosition(LocalXY(*anchor));
    MoveTo(LocalXY(*anchor));
}

engine::Vector2 HeaderTextTutorialPosition::GetPosition() const {
    return LocalXY(transform());
}

} // namespace ui
