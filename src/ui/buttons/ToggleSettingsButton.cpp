/*
 * Expands and collapses a settings panel from one toggle and closes it by itself after a wait. A
 * tap and the timer both close through CloseSettings, and the state checks at the top of
 * OpenSettings and CloseSettings make a repeated call do nothing. Opening starts a fresh timer and
 * closing cancels it.
 */
#include "ui/buttons/ToggleSettingsButton.h"

#include "core/tasks/DelayThen.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void ToggleSettingsButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    if (ToggleState())
        CloseSettings();
    else
        OpenSettings();
    // The plain button click: the toggle's own flip would undo what opening or closing set.
    BaseButton::OnPointerClick(eventData);
}

// The turn is relative: opening adds -180 and closing adds 180, so a finished pair brings the icon
// back to its starting angle.
void ToggleSettingsButton::Animate(float turn, engine::Vector2 size) {
    if (auto* icon = iconTransform.Get())
        engine::DOLocalRotate(*icon, {0, 0, turn}, animDuration).SetRelative(true);
    if (auto* rect = parentTransform.Get()) engine::DOSizeDelta(*rect, size, animDuration, true);
}

void ToggleSettingsButton::OpenSettings() {
    if (ToggleState()) return;
    SetToggleState(true);
    Animate(-180, maxSize);
    UpdateButton();
    if (!autoClose_.IsCancellationRequested()) autoClose_.Cancel();
    autoClose_ = core::CancellationTokenSource();
    autoCloseTask_ = core::Tasks::DelayThen(autoCloseWaitTime, autoClose_.Token(), [this] { CloseSettings(); });
}

void ToggleSettingsButton::CloseSettings() {
    if (!ToggleState()) return;
    SetToggleState(false);
    Animate(180, minSize);
    UpdateButton();
    if (!autoClose_.IsCancellationRequested()) autoClose_.Cancel();
}

void ToggleSettingsButton::OnDestroy() {
    // The delayed callback holds a plain pointer to this button, so it must not run after the
    // button is gone.
    if (!autoClose_.IsCancellationRequested()) autoClose_.Cancel();
    BaseToggleButton::OnDestroy();
}

} // namespace ui
