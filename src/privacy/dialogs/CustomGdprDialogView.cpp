/*
 * Connects the three buttons and the return of focus to actions that the view's user sets, and
 * takes the view from hidden through shown to destroyed.
 */
#include "privacy/dialogs/CustomGdprDialogView.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"

namespace framework::privacy {
namespace {
// The action is held by reference, so one assigned after Awake is still called; it must outlive
// the subscription. A missing button gives an empty subscription.
core::Subscription Wire(engine::Button* button, std::function<void()>& action) {
    if (!button) return {};
    return button->onClick.Add([&action] {
        if (action) action();
    });
}
} // namespace

void CustomGdprDialogView::Awake() {
    group_ = GetComponent<engine::CanvasGroup>();
    KeepUntilDestroyed(Wire(buttonAccept, accept_));
    KeepUntilDestroyed(Wire(buttonOptions, options_));
    KeepUntilDestroyed(Wire(buttonPrivacyNotice, privacyNotice_));
    if (group_) {
        group_->setAlpha(0);
        group_->setInteractable(false);
        group_->setBlocksRaycasts(false);
    }
}

void CustomGdprDialogView::OnApplicationFocus(bool hasFocus) {
    // Only gaining focus is passed on; losing it is ignored.
    if (hasFocus && focus_) focus_();
}

core::Task<void> CustomGdprDialogView::ShowAsync() {
    if (group_) {
        group_->setAlpha(1);
        group_->setInteractable(true);
        group_->setBlocksRaycasts(true);
    }
    return core::Tasks::CompletedTask();
}

core::Task<void> CustomGdprDialogView::HideAsync() {
    // Hiding is final: another showing needs a new view from the factory.
    engine::World::Current().Destroy(gameObject());
    return core::Tasks::CompletedTask();
}

} // namespace framework::privacy
