/*
 * Looks up or requests the player's erasure record and shows the SDK dialog when its state calls
 * for one. StartAsync and RequestErasureAsync share one routine and differ in the adapter method
 * they pass; IsErasureRequested only looks.
 */
#include "privacy/erasure/ErasureService.h"

#include <stdexcept>

#include "core/tasks/Combinators.h"

namespace framework::privacy {

bool ErasureService::IsErasureState(Sondel::Eraser::ErasureState state) {
    // Accepts the numeric values 1 to 3, so 0 and 4 both give false; renumbering the enum would
    // change the meaning.
    const int value = static_cast<int>(state);
    return value >= 1 && value <= 3;
}

core::Task<std::shared_ptr<IErasureAdapter>> ErasureService::ProcessErasureRequestsAsync(Operation operation) {
    // Held across the wait, so a Dispose in between cannot destroy the adapter under the running
    // call.
    auto eraser = eraserProvider_->Get();
    auto asking = ((*eraser).*operation)();
    auto record = co_await asking;
    if (!record) throw std::runtime_error("The erasure service did not answer");
    // Awaited before the record is returned, so callers get it only after the dialog's task has
    // ended.
    if (IsErasureState(record->State())) co_await ShowErasureDialog();
    co_return record;
}

core::Task<void> ErasureService::StartAsync() {
    // The lookup and a dialog already showing carry on when the limit passes.
    auto processing = core::Tasks::Timeout(ProcessErasureRequestsAsync(&EraserAdapter::GetErasureStateAsync),
                                           StartTimeLimitSeconds);
    co_await processing;
}

core::Task<std::shared_ptr<IErasureAdapter>> ErasureService::RequestErasureAsync() {
    return ProcessErasureRequestsAsync(&EraserAdapter::RequestErasureAsync);
}

core::Task<bool> ErasureService::IsErasureRequested() {
    auto eraser = eraserProvider_->Get();
    auto looking = eraser->GetErasureStateAsync();
    auto record = co_await looking;
    if (!record) throw std::runtime_error("The erasure service did not answer");
    co_return IsErasureState(record->State());
}

core::Task<void> ErasureService::ShowErasureDialog() {
    auto dialog = dialogs_->Create();
    auto initializing = dialog->InitializeAsync();
    co_await initializing;
    auto showing = dialog->ShowAsync();
    co_await showing;
}

} // namespace framework::privacy
