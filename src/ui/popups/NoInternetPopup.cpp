/*
 * Polls the network from a coroutine that PreAppear starts and StopCheck cancels. The close button
 * and a successful poll both go through OnCloseButtonPressed, and checking_ tells outside callers
 * whether the poll is still wanted.
 */
#include "ui/popups/NoInternetPopup.h"

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/application/ApplicationService.h"

namespace ui {

void NoInternetPopup::Initialize() {
    BasePopup::Initialize();
    if (auto* button = closeButton.Get()) {
        engine::ObjectRef<NoInternetPopup> self(this);
        button->onClick.Add([self] {
            if (auto* popup = self.Get()) popup->OnCloseButtonPressed();
        }).Forget(); // the button goes with the popup
    }
}

void NoInternetPopup::PreAppear() {
    BasePopup::PreAppear();
    // Ends a check from an earlier appear before its source is replaced; a new source is needed
    // because StopCheck leaves the old one cancelled.
    StopCheck();
    check_ = core::CancellationTokenSource();
    checking_ = true;
    internetCheckRoutine = CheckRoutine(engine::ObjectRef<NoInternetPopup>(this), check_.Token());
}

core::Task<void> NoInternetPopup::CheckRoutine(engine::ObjectRef<NoInternetPopup> self,
                                               core::CancellationToken token) {
    try {
        while (true) {
            co_await core::Tasks::Delay(CheckInterval, token);
            // The popup may have been destroyed during the wait, so the reference is tested before
            // it is used.
            if (!self) co_return;
            if (foundation::ApplicationService::HasInternetReachability()) {
                core::Log::Info("NoInternetPopup: the network is back; closing");
                self->OnCloseButtonPressed();
                // The call above has cancelled this routine's own token, so it leaves without
                // waiting again.
                co_return;
            }
        }
    } catch (const core::OperationCanceledException&) {
    }
}

void NoInternetPopup::OnCloseButtonPressed() {
    Disappear();
    StopCheck();
}

void NoInternetPopup::StopCheck() {
    checking_ = false;
    // Reached again from OnDestroy after a normal close, when the source is already cancelled.
    if (!check_.IsCancellationRequested()) check_.Cancel();
}

void NoInternetPopup::OnDestroy() {
    StopCheck();
    BasePopup::OnDestroy();
}

} // namespace ui
