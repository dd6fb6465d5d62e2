/*
 * While enabled, the component listens to its page and runs the stored start function with the
 * injected popup service whenever the state changes to visible. Without a page it does not
 * subscribe; without a service or a start function a showing has no effect.
 */
#include "screens/rules/PopupSequenceTrigger.h"

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "screens/rules/PopupSequences.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/PopupService.h"

namespace screens {

void PopupSequenceTrigger::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void PopupSequenceTrigger::OnEnable() {
    auto* panel = page.Get();
    if (!panel) return;
    // The handler captures an object reference instead of a bare `this`, so a call after the
    // component is gone returns early.
    engine::ObjectRef<PopupSequenceTrigger> self(this);
    watch_ = panel->OnUIStateChanged().Subscribe([self](const ui::UIState& state) {
        if (!self || state != ui::UIState::IsVisible) return;
        if (self->popupService_ && self->startSequence) self->startSequence(*self->popupService_);
    });
}

void PopupSequenceTrigger::OnDisable() {
    if (watch_) watch_->Dispose();
    watch_.reset();
}

PopupSequenceTrigger& AddMainPagePopupTrigger(ui::BasePanel& page) {
    auto& trigger = page.gameObject().AddComponent<PopupSequenceTrigger>();
    trigger.page = &page;
    trigger.startSequence = StartMainPagePopupSequence;
    return trigger;
}

} // namespace screens
