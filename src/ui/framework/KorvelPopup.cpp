/*
 * Runs a popup's life from injection through showing and animating to closing. Show fills two
 * Animation records, Update advances them frame by frame, and Close stops both and deactivates the
 * object.
 */
#include "ui/framework/KorvelPopup.h"

#include <algorithm>

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"

namespace framework {

void KorvelPopup::Construct(core::Optional<core::SignalBus> signalBus) {
    signalBus_ = signalBus.Ptr();
    gameObject().SetActive(false);
}

void KorvelPopup::InjectFrom(core::DiContainer& container) {
    // The container that made the popup comes first; a later hook offering another one is ignored.
    if (injected_) return;
    injected_ = true;
    Construct(core::Optional<core::SignalBus>(container.TryResolve<core::SignalBus>()));
    InjectPopup(container);
}

// Stores the popup's own transform as the fallback, so later calls and readers of popupContent see
// the same target.
engine::Transform& KorvelPopup::Content() {
    if (!popupContent) popupContent = &transform();
    return *popupContent;
}

void KorvelPopup::Show(float animationDuration) {
    Content();
    gameObject().SetActive(true);
    // A negative duration becomes 0. The first step then reports progress 0 and the second jumps
    // to the end value.
    scale_ = Animation{true, false, 0, 1, std::max(0.0f, animationDuration), 0};
    // Applied at once, so the content is not seen at full size before the first Update.
    ApplyScale(0);
    fade_ = {};
    if (background) {
        // Read before the alpha is zeroed, otherwise the fade would run from 0 to 0.
        const float target = background->alpha();
        background->setAlpha(0);
        fade_ = Animation{true, false, 0, target, BackgroundFadeDuration, 0};
    }
}

void KorvelPopup::Close() {
    if (signalBus_) signalBus_->TryFire(KorvelPopupOnCloseSignal{this});
    // IsAnimating reads these flags, and a deactivated popup gets no Update that could clear them.
    scale_.running = false;
    fade_.running = false;
    gameObject().SetActive(false);
}

void KorvelPopup::Start() {
    if (initialised_) return;
    initialised_ = true;
    Content();
    // Show has already stored the fade's target, so zeroing the alpha here does not lose it.
    if (background) background->setAlpha(0);
    Init();
}

// With a duration of 0.2 and frames of 0.1 s the steps give progress 0, 0.5 and 1, and the fourth
// returns false. The timer is not capped: frames of 0.15 s give 0, 0.75 and 1.5 before the end.
bool KorvelPopup::Animation::Step(float deltaTime, float& progress) {
    if (!started) {
        started = true;
        timer = 0;
        progress = 0;
        return true;
    }
    if (timer >= duration) {
        running = false;
        return false;
    }
    timer += deltaTime;
    progress = duration > 0 ? timer / duration : 1;
    return true;
}

void KorvelPopup::Update() {
    const auto deltaTime = static_cast<float>(engine::Time::unscaledDeltaTime());
    float progress = 0;
    if (scale_.running) {
        if (scale_.Step(deltaTime, progress))
            // Not clamped: the curve overshoots past 1 near the end.
            ApplyScale(scale_.start + (scale_.end - scale_.start) *
                                          engine::EaseCurves::Evaluate(engine::Ease::OutBack, progress, 1));
        else
            ApplyScale(scale_.end);
    }
    if (fade_.running && background) {
        if (fade_.Step(deltaTime, progress)) {
            const float eased = engine::EaseCurves::Evaluate(engine::Ease::OutSine, progress, 1);
            background->setAlpha(std::clamp(fade_.start + (fade_.end - fade_.start) * eased, 0.0f, 1.0f));
        } else {
            background->setAlpha(fade_.end);
        }
    }
}

void KorvelPopup::ApplyScale(float scale) {
    Content().setLocalScale({scale, scale, scale});
}

} // namespace framework
