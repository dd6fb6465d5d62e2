#pragma once
// Asks the player to confirm that the account and this device's data are to be erased. Confirm runs
// the erasure behind the loading popup, reports the outcome with a toast, closes the settings popup
// unless the player is still signed in after a failure, and after a full erasure starts the game again.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "ui/popups/BasePopup.h"

namespace ui {
class FeedbackService;
class PopupService;
} // namespace ui

namespace social {

class AccountErasure;
enum class ErasureOutcome;

class EraseDataConfirmationPopup final : public ui::BasePopup {
public:
    void Construct(core::Optional<AccountErasure> erasure, core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<ui::PopupService> popupService);

    void OnBack();
    void OnConfirm();
    const core::Task<void>& Erasing() const { return erasing_; }

protected:
    void InjectPopup(core::DiContainer& container) override;

private:
    core::Task<void> Confirm();
    void Report(ErasureOutcome outcome);

    std::shared_ptr<AccountErasure> erasure_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    // Held weakly: the service keeps its popups, so a popup holding it would keep both alive.
    std::weak_ptr<ui::PopupService> popupService_;
    core::Task<void> erasing_ = core::Tasks::CompletedTask();
    bool started_ = false;
};

} // namespace social
