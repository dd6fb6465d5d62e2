#include "ui/panels/DisappearOnTouch.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "ui/panels/BasePanel.h"

namespace ui {

void DisappearOnTouch::OnEnable() {
    if (!panel) panel = GetComponent<BasePanel>();
    if (handle_ == 0)
        handle_ = engine::input::TouchInput::OnFingerDown().Add([this](const engine::input::Finger&) { OnFingerDown(); });
}

void DisappearOnTouch::OnDisable() {
    engine::input::TouchInput::OnFingerDown().Remove(handle_);
    handle_ = 0;
}

void DisappearOnTouch::OnFingerDown() {
    auto* target = panel.Get();
    if (!target) return;
    const auto state = target->UIState();
    if (state == UIState::IsAppearing || state == UIState::IsVisible) target->Disappear();
}

} // namespace ui
