/*
 * Turns touch events and per-frame key or text polling into one dismissal of the panel.
 */
#include "ui/panels/DisappearOnInput.h"

#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "ui/panels/BasePanel.h"

namespace ui {

void DisappearOnInput::OnEnable() {
    if (!panel) panel = GetComponent<BasePanel>();
    KeepWhileEnabled(
        engine::input::TouchInput::OnFingerDown().Add([this](const engine::input::Finger&) { Dismiss(); }));
}

void DisappearOnInput::Update() {
    if (engine::input::Input::anyKeyDown() || !engine::input::Input::inputString().empty()) Dismiss();
}

void DisappearOnInput::Dismiss() {
    auto* target = panel.Get();
    if (!target) return;
    const auto state = target->UIState();
    // A panel that is already disappearing or invisible is left alone, so more input does not
    // restart its disappear transition.
    if (state == UIState::IsAppearing || state == UIState::IsVisible) target->Disappear();
}

} // namespace ui
