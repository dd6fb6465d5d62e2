/*
 * Shows the age view and waits on a completion that the continue press fulfils. One presenter
 * serves one showing, because Hide gives up its view for good.
 */
#include "privacy/dialogs/CustomAgeCheckPresenter.h"

namespace framework::privacy {

core::Task<int> CustomAgeCheckPresenter::ShowWithResultAsync() {
    completion_ = std::make_shared<core::TaskCompletionSource<int>>();
    auto completion = completion_;
    view_->ButtonContinueClicked() = [this] { OnContinue(); };
    auto showing = view_->ShowAsync();
    co_await showing;
    auto answered = completion->GetTask();
    const int age = co_await answered;
    Hide();
    co_return age;
}

void CustomAgeCheckPresenter::OnContinue() {
    if (!view_ || !completion_) return;
    // Read before Hide, which drops the view pointer.
    const int age = view_->Age();
    Hide();
    completion_->TrySetResult(age);
}

void CustomAgeCheckPresenter::Hide() {
    if (!view_) return;
    // Emptied first, so the second Hide, after the await, returns at once.
    auto* view = std::exchange(view_, nullptr);
    // A view already destroyed elsewhere must not be touched through the old pointer.
    if (!viewObject_.Get()) return;
    view->ButtonContinueClicked() = nullptr;
    view->HideAsync().Forget();
}

} // namespace framework::privacy
