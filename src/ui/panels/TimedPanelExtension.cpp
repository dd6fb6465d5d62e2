/*
 * Routes both transitions through Run, then fills in missing timings and picks the ease by
 * direction.
 */
#include "ui/panels/TimedPanelExtension.h"

#include "engine/tween/Tween.h"

namespace ui {

void TimedPanelExtension::Appear(OptionalFloat delay, OptionalFloat duration) {
    Run(true, delay, duration);
}

void TimedPanelExtension::Disappear(OptionalFloat delay, OptionalFloat duration) {
    Run(false, delay, duration);
}

void TimedPanelExtension::RunTimed(bool appearing, OptionalFloat delay, OptionalFloat duration,
                                   const std::function<engine::Tween(float duration)>& makeTween,
                                   bool easeOnSequence) {
    // Only a missing value falls back to the field, so an explicit 0 counts. Appear with no delay
    // and duration 1 uses appearDelay and 1 second.
    RunTransition(appearing, delay.value_or(appearing ? AppearDelay() : DisappearDelay()),
                  duration.value_or(appearing ? AppearDuration() : DisappearDuration()),
                  appearing ? appearEase : disappearEase, makeTween, easeOnSequence);
}

} // namespace ui
