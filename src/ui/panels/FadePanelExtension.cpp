/*
 * Supplies the fade tween for the shared timed transition and sets the starting alpha at
 * initialization.
 */
#include "ui/panels/FadePanelExtension.h"

#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

void FadePanelExtension::OnInitialized() {
    // Alpha and state are set together without a tween, so they agree before the first transition.
    // By default that is alpha 0 and IsInvisible.
    if (auto* group = CanvasGroup()) group->setAlpha(isVisibleAtStart ? appearFade : disappearFade);
    SetState(isVisibleAtStart ? ui::UIState::IsVisible : ui::UIState::IsInvisible);
}

void FadePanelExtension::Run(bool appearing, OptionalFloat delay, OptionalFloat duration) {
    engine::ObjectRef<engine::CanvasGroup> group(CanvasGroup());
    const float target = appearing ? appearFade : disappearFade;
    auto makeTween = [group, target](float seconds) {
        // Without a group there is nothing to fade; the timing still holds.
        if (auto* g = group.Get()) return engine::DOFade(*g, target, seconds);
        return engine::Tween::Float(0, 1, seconds, [](float) {});
    };
    // False puts the ease on the fade tween itself.
    RunTimed(appearing, delay, duration, makeTween, false);
}

} // namespace ui
