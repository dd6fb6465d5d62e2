/*
 * Supplies the scale tween for the shared timed transition and sets the starting scale at
 * initialization.
 */
#include "ui/panels/ScalePanelExtension.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void ScalePanelExtension::OnInitialized() {
    if (auto* rt = RectTransform()) rt->setLocalScale(isVisibleAtStart ? appearScale : disappearScale);
    SetState(isVisibleAtStart ? ui::UIState::IsVisible : ui::UIState::IsInvisible);
}

void ScalePanelExtension::Run(bool appearing, OptionalFloat delay, OptionalFloat duration) {
    engine::ObjectRef<engine::RectTransform> rect(RectTransform());
    const engine::Vector3 target = appearing ? appearScale : disappearScale;
    auto makeTween = [rect](engine::Vector3 to, float seconds) {
        if (auto* rt = rect.Get()) return engine::DOScale(*rt, to, seconds);
        // With no rectangle this changes nothing but still fills the duration, so the closing
        // report comes on time.
        return engine::Tween::Float(0, 1, seconds, [](float) {});
    };
    auto tween = [makeTween, target](float seconds) { return makeTween(target, seconds); };
    // Appear passes false, so its ease and id go on the scale tween; disappear passes true, so
    // only the sequence gets them.
    RunTimed(appearing, delay, duration, tween, !appearing);
}

} // namespace ui
