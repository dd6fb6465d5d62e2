/*
 * Turns a progress value into a target fill and glides the image there over several frames.
 * UpdateProgress stores the target, cancels the glide in progress and starts Animate, which begins
 * from the fill the image shows at that moment, so a new target causes no jump. The token source
 * in animation_ doubles as the mark of a running glide.
 */
#include "facade/loading/ProgressBar.h"

#include <algorithm>

#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Image.h"

namespace framework {

void ProgressBar::UpdateProgress(float percentage, float begin, float end) {
    percentage = std::clamp(percentage, 0.0f, 1.0f);
    // A percentage of 0.5 on the stretch 0 to 0.8 gives 0.4; the target is kept even without a
    // filler image.
    currentFillAmount_ = std::clamp(begin + (end - begin) * percentage, 0.0f, 1.0f);
    StopAnimation();
    if (filler == nullptr) return;
    animation_ = std::make_unique<core::CancellationTokenSource>();
    running_ = Animate(this, currentFillAmount_, animation_->Token());
}

void ProgressBar::StopAnimation() {
    if (!animation_) return;
    // Emptying animation_ before the cancel means code resumed by it already sees no glide.
    auto source = std::move(animation_);
    source->Cancel();
}

void ProgressBar::OnDestroy() {
    StopAnimation();
}

core::Task<void> ProgressBar::Animate(ProgressBar* self, float target, core::CancellationToken token) {
    engine::Image* image = self->filler;
    const float start = image->fillAmount();
    const float duration = self->fillDuration;
    float elapsed = 0;
    try {
        while (elapsed <= duration) {
            const float ratio = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            image->setFillAmount(start + ratio * (target - start));
            co_await core::Tasks::NextFrame(token);
            elapsed += static_cast<float>(engine::Time::deltaTime());
        }
    } catch (const core::OperationCanceledException&) {
        // A newer target (or the bar's end) took over.
        co_return;
    }
    // Frame steps rarely land exactly on the duration, so the last step sets the exact target.
    image->setFillAmount(target);
    self->animation_.reset();
}

} // namespace framework
