/*
 * Plays the celebration as one coroutine, started when the popup has appeared and kept in show_.
 * Its waits and tweens share a token tied to the popup's destruction, so destroying the popup ends
 * the show at the current wait through the swallowed cancellation exception.
 */
#include "ui/popups/ConfettiPopup.h"

#include "core/tasks/Waits.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void ConfettiPopup::PostAppear() {
    BasePanel::PostAppear();
    show_ = Celebrate();
}

core::Task<void> ConfettiPopup::Celebrate() {
    const auto token = GetCancellationTokenOnDestroy();
    try {
        co_await core::Tasks::Delay(0.12, token);
        for (auto& particles : confettiParticles)
            if (auto* p = particles.Get()) p->Play();
        if (auto* text = wellDoneText.Get()) {
            auto pop = engine::DOScale(*text, 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
            co_await pop.ToTask(token);
        }
        co_await core::Tasks::Delay(0.55, token);
        if (auto* text = wellDoneText.Get()) {
            auto shrink = engine::DOScale(*text, 0.0f, 0.45f).SetEase(engine::Ease::InBack);
            co_await shrink.ToTask(token);
        }
        co_await core::Tasks::Delay(0.15, token);
        // With the text set this comes after 0.12 + 0.45 + 0.55 + 0.45 + 0.15 = 1.72 s; without it
        // both tweens are skipped, leaving 0.82 s.
        Disappear();
    } catch (const core::OperationCanceledException&) {
    }
}

} // namespace ui
