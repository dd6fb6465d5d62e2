/*
 * Moves the object's own rect from start to end in a loop that runs until the object is destroyed.
 * Start launches Sweep only when there is a rect to move, so Sweep uses it without a check, and
 * the destroy token ends whichever wait is pending.
 */
#include "facade/loading/ProgressBarShineEffect.h"

#include <algorithm>

#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void ProgressBarShineEffect::Start() {
    if (GetComponent<engine::RectTransform>() == nullptr) return;
    running_ = Sweep(this, GetCancellationTokenOnDestroy());
}

core::Task<void> ProgressBarShineEffect::Sweep(ProgressBarShineEffect* self, core::CancellationToken token) {
    auto* rect = self->GetComponent<engine::RectTransform>();
    const float y = rect->anchoredPosition().y;
    float elapsed = 0;
    try {
        while (true) {
            elapsed += static_cast<float>(engine::Time::deltaTime());
            // With the default values, 0.375 s of 0.75 s gives a ratio of 0.5 and x = 0.
            const float ratio =
                self->traverseDuration > 0 ? std::clamp(elapsed / self->traverseDuration, 0.0f, 1.0f) : 1.0f;
            rect->setAnchoredPosition({self->start + (self->end - self->start) * ratio, y});
            co_await core::Tasks::NextFrame(token);
            // Checked after the frame wait, so the end position is held for a frame before the
            // rest begins.
            if (elapsed >= self->traverseDuration) {
                elapsed = 0;
                co_await core::Tasks::Delay(self->loopDelay, token);
            }
        }
    } catch (const core::OperationCanceledException&) {
        // The shine's object went away.
    }
}

} // namespace framework
