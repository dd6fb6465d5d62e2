/*
 * Supplies the size tween for the shared timed transition and sets the starting size at
 * initialization.
 */
#include "ui/panels/RectSizePanelExtension.h"

#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace ui {

namespace {
engine::Tween SizeTween(const engine::ObjectRef<engine::RectTransform>& rect, engine::Vector2 target,
                        float seconds) {
    if (auto* rt = rect.Get()) return engine::DOSizeDelta(*rt, target, seconds);
    // Without a rectangle, an empty tween of the same length keeps the end state on schedule.
    return engine::Tween::Float(0, 1, seconds, [](float) {});
}
} // namespace

void RectSizePanelExtension::OnInitialized() {
    if (auto* rt = RectTransform()) rt->setSizeDelta(isActiveAtStart ? appearSize : disappearSize);
    SetState(isActiveAtStart ? ui::UIState::IsVisible : ui::UIState::IsInvisible);
}

void RectSizePanelExtension::Run(bool appearing, OptionalFloat delay, OptionalFloat duration) {
    engine::ObjectRef<engine::RectTransform> rect(RectTransform());
    // Only the target is fixed; the tween starts from the current size. An appear reversed halfway
    // still takes the full disappear duration, 0.25 seconds by default.
    const engine::Vector2 target = appearing ? appearSize : disappearSize;
    auto makeTween = [rect, target](float seconds) { return SizeTween(rect, target, seconds); };
    RunTimed(appearing, delay, duration, makeTween, false);
}

} // namespace ui
