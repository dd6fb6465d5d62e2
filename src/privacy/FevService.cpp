/*
 * Runs the age check as one pass: ask whether it is needed, show the dialog, send the age. Errors
 * from the adapter, the time limit included, leave StartAsync as exceptions for its caller to
 * handle.
 */
#include "privacy/FevService.h"

#include <stdexcept>

#include "core/tasks/Combinators.h"
#include "privacy/IDialogPresenter.h"

namespace framework::privacy {

core::Task<bool> CustomFevDialogAdapter::InitializeAsync() {
    return core::Tasks::FromResult(consentsService_->IsAgeCheckRequired());
}

core::Task<int> CustomFevDialogAdapter::ShowAsync() {
    // The factory passes null when the container no longer exists.
    if (!container_) throw std::logic_error("The age dialog has no container to come from");
    auto presenter = container_->Resolve<IAgeCheckPresenter>();
    auto showing = presenter->ShowWithResultAsync();
    const int age = co_await showing;
    co_return age;
}

core::Task<void> FevService::StartAsync() {
    co_await ProcessAgeCheckAsync();
}

core::Task<void> FevService::ProcessAgeCheckAsync() {
    auto adapter = factory_->Create();
    auto initializing = core::Tasks::Timeout(adapter->InitializeAsync(), InitializeTimeLimitSeconds);
    const bool needed = co_await initializing;
    if (!needed) co_return;
    // No limit: the dialog stays until the player answers.
    auto showing = adapter->ShowAsync();
    const int age = co_await showing;
    // Completes even if sending fails, because the consents service logs its errors instead of
    // throwing.
    auto sending = consentsService_->SetPlayerAgeAsync(age);
    co_await sending;
}

} // namespace framework::privacy
