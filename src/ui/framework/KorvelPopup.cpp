#include "ui/framework/KorvelPopup.h"

#include <algorithm>

#include "core/signals/SignalBus.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"

namespace framework {

void KorvelPopup::Show(float animationDuration) {
    gameObject().SetActive(true);
    contentDuration_ = std::max(0.0f, animationDuration);
    contentElapsed_ = 0;
    backgroundElapsed_ = 0;
    contentAnimating_ = content != nullptr && contentDuration_ > 0;
    ApplyContentScale(contentAnimating_ ? ContentStartScale : 1.0f);
    backgroundAnimating_ = background != nullptr;
    if (background) background->setAlpha(0);
}

void KorvelPopup::Close() {
    if (signalBus) signalBus->TryFire(KorvelPopupOnCloseSignal{this});
    contentAnimating_ = false;
    backgroundAnimating_ = false;
    gameObject().SetActive(false);
}

void KorvelPopup::Start() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void KorvelPopup::Update() {
    // Popups animate in real time, so a paused game still shows them.
    const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
    if (contentAnimating_) {
        contentElapsed_ += dt;
        const float t = std::min(1.0f, contentElapsed_ / contentDuration_);
        ApplyContentScale(ContentStartScale + (1.0f - ContentStartScale) * t);
        contentAnimating_ = t < 1.0f;
    }
    if (backgroundAnimating_ && background) {
        backgroundElapsed_ += dt;
        const float t = std::min(1.0f, backgroundElapsed_ / BackgroundFadeDuration);
        background->setAlpha(t);
        backgroundAnimating_ = t < 1.0f;
    }
}

void KorvelPopup::ApplyContentScale(float scale) {
    if (content) content->setLocalScale({scale, scale, 1});
}

} // namespace framework
