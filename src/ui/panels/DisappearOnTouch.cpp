/*
 * Listens for finger-down events and turns each into a disappear request when the panel's state
 * allows it.
 */
#include "ui/panels/DisappearOnTouch.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "ui/panels/BasePanel.h"

namespace ui {

void DisappearOnTouch::OnEnable() {
    if (!panel) panel = GetComponent<BasePanel>();
    KeepWhileEnabled(
        engine::input::TouchInput::OnFingerDown().Add([this](const engine::input::Finger&) { OnFingerDown(); }));
}

void DisappearOnTouch::OnFingerDown() {
    auto* target = panel.Get();
    if (!target) return;
    const auto state = target->UIState();
    // Further touches while the panel is disappearing or invisible start nothing new.
    if (state == UIState::IsAppearing || state == UIState::IsVisible) target->Disappear();
}

} // namespace ui
