/*
 * Reduces the SDK dialog's results to their state, and builds an adapter around a new SDK dialog
 * for the current login.
 */
#include "privacy/TosDialogAdapter.h"

#include <stdexcept>

namespace framework::privacy {

core::Task<Sondel::TosDialog::TosState> TosDialogAdapter::InitializeAsync() {
    // The coroutine's own reference keeps the dialog object alive across the await, and after it
    // only locals are read, not the adapter.
    auto dialog = dialog_;
    auto initializing = dialog->InitializeAsync();
    const auto result = co_await initializing;
    co_return result.State;
}

core::Task<Sondel::TosDialog::TosState> TosDialogAdapter::ShowAsync() {
    auto dialog = dialog_;
    auto showing = dialog->ShowAsync();
    const auto result = co_await showing;
    co_return result.State;
}

std::shared_ptr<IAsyncTosDialogAdapter> TosDialogAdapterFactory::Create() {
    auto session = sessionProvider_->Get()->GetAdapter();
    if (!session) throw std::logic_error("There is no session for the terms dialog");
    // Session and culture name are read at each creation, so the next dialog follows a changed
    // login or language.
    return std::make_shared<TosDialogAdapter>(std::make_shared<Sondel::TosDialog>(std::move(session), culture_->Name()));
}

} // namespace framework::privacy
