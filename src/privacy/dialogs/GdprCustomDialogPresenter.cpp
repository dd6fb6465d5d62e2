/*
 * Wires the view's callbacks, shows it and suspends the caller until Give settles the answer.
 * Accept passes true; a consent refresh that succeeds after a return to the app passes false, and
 * the first result wins. Give also lets go of the view, so a presenter serves one showing.
 */
#include "privacy/dialogs/GdprCustomDialogPresenter.h"

#include <cmath>

#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"

namespace framework::privacy {
namespace {
core::Task<void> Pause(double seconds, core::CancellationToken token) {
    co_await core::Tasks::Delay(seconds, token);
}
} // namespace

GdprCustomDialogPresenter::~GdprCustomDialogPresenter() {
    retries_.Cancel();
}

core::Task<bool> GdprCustomDialogPresenter::ShowWithResultAsync() {
    completion_ = std::make_shared<core::TaskCompletionSource<bool>>();
    auto completion = completion_;
    // Set before the view is shown, so a tap during its opening already has a handler.
    view_->ButtonAcceptClicked() = [this] { Give(true); };
    view_->ButtonOptionsClicked() = [this] { gdprService_->RedirectToOptions(); };
    view_->ButtonPrivacyNoticeClicked() = [this] { gdprService_->RedirectToPrivacy(); };
    view_->ApplicationGainedFocus() = [this] { OnFocus(); };
    auto showing = view_->ShowAsync();
    co_await showing;
    auto answered = completion->GetTask();
    const bool accepted = co_await answered;
    co_return accepted;
}

void GdprCustomDialogPresenter::OnFocus() {
    // One chain of refreshes at a time: the flag stays set through the pauses and is cleared when
    // the last retry fails, so a later return to the app can start again.
    if (refreshing_ || !view_) return;
    refreshing_ = true;
    Refresh(0);
}

void GdprCustomDialogPresenter::Refresh(int retry) {
    ++refreshAttempts_;
    consentsService_->Refresh([this] { Give(false); },
                              [this, retry] {
                                  if (retry >= MaxRefreshRetries) {
                                      core::Log::Warning("GDPR dialog: the consents could not be refreshed; the "
                                                         "dialog stays open");
                                      refreshing_ = false;
                                      return;
                                  }
                                  RetryLater(retry + 1).Forget();
                              });
}

core::Task<void> GdprCustomDialogPresenter::RetryLater(int retry) {
    const auto token = retries_.Token();
    // The pause doubles: retries 1, 2 and 3 wait 1, 2 and 4 seconds, so one chain makes at most
    // four refreshes.
    auto waiting = Pause(FirstRetryDelaySeconds * std::pow(2.0, retry - 1), token);
    auto waited = co_await core::Tasks::Settle(waiting);
    // Cancelled: the dialog gave its result, or the presenter is going.
    if (!waited || token.IsCancellationRequested()) co_return;
    Refresh(retry);
}

void GdprCustomDialogPresenter::Give(bool result) {
    if (!completion_ || completion_->IsCompleted()) return;
    retries_.Cancel();
    auto* view = std::exchange(view_, nullptr);
    // The raw pointer is used only while viewObject_ still reports a live view.
    if (view && viewObject_.Get()) {
        view->ButtonAcceptClicked() = nullptr;
        view->ButtonOptionsClicked() = nullptr;
        view->ButtonPrivacyNoticeClicked() = nullptr;
        view->ApplicationGainedFocus() = nullptr;
        view->HideAsync().Forget();
    }
    // Completed last, so the waiting caller resumes with the view already detached.
    completion_->TrySetResult(result);
}

} // namespace framework::privacy
