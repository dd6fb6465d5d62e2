/*
 * Turns the SDK's erasure results into the framework's records and awaits its dialog. A failed
 * result becomes null, so callers must test the record before using it.
 */
#include "privacy/erasure/ErasureAdapters.h"

#include "core/tasks/Settle.h"

namespace framework::privacy {

core::Task<std::shared_ptr<IErasureAdapter>> EraserAdapter::RequestErasureAsync() {
    // The coroutine holds its own reference, so the SDK object outlives the wait even if this
    // adapter is destroyed meanwhile.
    auto eraser = eraser_;
    auto requesting = eraser->RequestErasureAsync();
    const auto result = co_await requesting;
    if (!result.IsSuccessful()) co_return nullptr;
    co_return std::make_shared<ErasureAdapter>(*result.Erasure);
}

core::Task<std::shared_ptr<IErasureAdapter>> EraserAdapter::GetErasureStateAsync() {
    auto eraser = eraser_;
    auto looking = eraser->GetErasureStateAsync();
    const auto result = co_await looking;
    if (!result.IsSuccessful()) co_return nullptr;
    co_return std::make_shared<ErasureAdapter>(*result.Erasure);
}

core::Task<Sondel::Eraser::CancelErasureOperationResult> EraserAdapter::CancelErasureAsync() {
    return eraser_->CancelErasureAsync();
}

core::Task<void> ErasureDialogAdapter::InitializeAsync() {
    auto dialog = dialog_;
    auto initializing = dialog->InitializeAsync();
    // The settled outcome is dropped, so the caller learns that initialisation ended but not how.
    co_await core::Tasks::Settle(initializing);
}

core::Task<void> ErasureDialogAdapter::ShowAsync() {
    auto dialog = dialog_;
    auto showing = dialog->ShowAsync();
    co_await core::Tasks::Settle(showing);
}

} // namespace framework::privacy
