/*
 * Routes a dialog to the presenter held in the process context, or answers it as dismissed when
 * there is none.
 */
#include "framework/sondel/native/NativeDialog.h"

#include "core/context/ProcessContext.h"
#include "core/tasks/Scheduler.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel::Native {
namespace {
std::shared_ptr<INativeDialogPresenter>& Presenter() {
    return core::ProcessContext::Current().Get<std::shared_ptr<INativeDialogPresenter>>();
}
} // namespace

// Passing null removes the presenter, and later dialogs take the dismissal path.
void NativeDialog::SetPresenter(std::shared_ptr<INativeDialogPresenter> presenter) {
    Presenter() = std::move(presenter);
}

void NativeDialog::Show(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, std::function<void(int)> onClosed) {
    // The local shared pointer keeps the presenter alive through the call, even if SetPresenter
    // replaces it meanwhile.
    if (auto presenter = Presenter()) {
        presenter->Show(title, message, buttons, std::move(onClosed));
        return;
    }
    Logger::Log("NativeDialog", "No dialog presenter; dismissed: " + title);
    if (!onClosed) return;
    // Posting lets the caller finish before its callback runs. With no scheduler the callback runs
    // inside Show, so callers must be ready for -1 before Show returns.
    if (core::TaskScheduler::HasCurrent()) {
        core::TaskScheduler::Current().PostToMainThread([onClosed] { onClosed(-1); });
    } else {
        onClosed(-1);
    }
}

} // namespace Sondel::Native
