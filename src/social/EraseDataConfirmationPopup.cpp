/*
 * Runs one erasure from the player's confirmation to the restart. OnConfirm starts Confirm, which
 * shows the loading popup, awaits AccountErasure::Erase, hands the outcome to Report, closes this
 * popup and, for Erased alone, lets RestartNextFrame restart the game. started_ is set once and
 * not reset, so from then on neither a second confirmation nor Back has an effect.
 */
#include "social/EraseDataConfirmationPopup.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "social/AccountErasure.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/SettingsPopup.h"

namespace social {
namespace {

// A free function that holds the erasure service by itself, so it does not need the popup, which
// is already disappearing.
core::Task<void> RestartNextFrame(std::shared_ptr<AccountErasure> erasure) {
    // Out of the popup's own call: the restart tears the scene down.
    co_await core::Tasks::NextFrame();
    erasure->RestartClean();
}

} // namespace

void EraseDataConfirmationPopup::Construct(core::Optional<AccountErasure> erasure,
                                           core::Optional<ui::FeedbackService> feedbackService,
                                           core::Optional<ui::PopupService> popupService) {
    erasure_ = erasure;
    feedbackService_ = feedbackService;
    popupService_ = popupService.Ptr();
}

void EraseDataConfirmationPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void EraseDataConfirmationPopup::OnBack() {
    if (!started_) Disappear();
}

void EraseDataConfirmationPopup::OnConfirm() {
    if (started_) return;
    started_ = true;
    erasing_ = Confirm();
}

core::Task<void> EraseDataConfirmationPopup::Confirm() {
    // The popup can be destroyed during the waits below, so it is reached through self afterwards,
    // while the local copies keep the services alive.
    engine::ObjectRef<EraseDataConfirmationPopup> self(this);
    auto erasure = erasure_;
    auto popups = popupService_.lock();
    if (popups) {
        auto loading = popups->Show<ui::LoadingPopup>();
        co_await loading;
    }
    // Failed is the starting value, so a missing erasure service and an Erase that throws are both
    // reported as failures.
    ErasureOutcome outcome = ErasureOutcome::Failed;
    if (erasure) {
        auto erase = erasure->Erase();
        auto settled = co_await core::Tasks::Settle(std::move(erase));
        if (settled)
            outcome = settled.Value();
        else
            core::Log::Error("Erasure: " + settled.ErrorText());
    }
    if (!self) co_return;
    self->Report(outcome);
    self->Disappear();
    if (outcome == ErasureOutcome::Erased && erasure) RestartNextFrame(erasure).Forget();
}

void EraseDataConfirmationPopup::Report(ErasureOutcome outcome) {
    // Creates the toast without showing it, so that a case can set its duration before Appear;
    // gives null when there is no feedback service or no toast.
    auto toast = [this](const char* key) -> ui::ToastFeedback* {
        if (!feedbackService_) return nullptr;
        auto* shown = feedbackService_->Create<ui::ToastFeedback>(true);
        if (shown) shown->SetText(key);
        return shown;
    };
    auto hide = [this](bool settings) {
        auto popups = popupService_.lock();
        if (!popups) return;
        if (settings) popups->Hide<ui::SettingsPopup>().Forget();
        popups->Hide<ui::LoadingPopup>().Forget();
    };
    // Only Failed leaves the settings popup open; the other three outcomes hide it along with the
    // loading popup.
    switch (outcome) {
    case ErasureOutcome::Erased:
        hide(true);
        if (auto* shown = toast("erase-data-successful")) shown->Appear();
        break;
    case ErasureOutcome::SignInTooOld:
        SetCanvasState(false);
        SetInteractable(false);
        hide(true);
        if (auto* shown = toast("erase-data-failed-sensitive-ops")) {
            shown->SetWaitDuration(3.0f);
            shown->Appear(std::nullopt, 5.0f);
        }
        break;
    case ErasureOutcome::Failed:
        hide(false);
        if (auto* shown = toast("erase-data-failed")) shown->Appear();
        break;
    case ErasureOutcome::NoUser:
        hide(true);
        if (auto* shown = toast("erase-data-failed-user-already-erased")) shown->Appear();
        break;
    }
}

} // namespace social
