#include "privacy/tcf/ConsentAdapter.h"

namespace framework::privacy {

using Sondel::TcfConsent::IConsent;
using Sondel::TcfConsent::Result;
using Sondel::TcfConsent::Status;

ConsentAdapter::ConsentAdapter(std::shared_ptr<IConsent> consent) : _adaptee(std::move(consent)) {
    statusHandle_ = _adaptee->StatusChanged().Add([this](IConsent* sender, Status status) {
        if (statusChanged_.HasHandlers()) statusChanged_.Invoke(sender, status);
    });
    showingHandle_ = _adaptee->DialogShowing().Add([this](IConsent* sender, bool options) {
        if (dialogShowing_.HasHandlers()) dialogShowing_.Invoke(sender, options);
    });
    dismissedHandle_ = _adaptee->DialogDismissed().Add([this](IConsent* sender, bool options) {
        if (dialogDismissed_.HasHandlers()) dialogDismissed_.Invoke(sender, options);
    });
}

ConsentAdapter::~ConsentAdapter() {
    // The module may outlive its adapter (the service replaces adapters without disposing modules).
    _adaptee->StatusChanged().Remove(statusHandle_);
    _adaptee->DialogShowing().Remove(showingHandle_);
    _adaptee->DialogDismissed().Remove(dismissedHandle_);
}

core::Task<Result> ConsentAdapter::InitializeAsync(core::CancellationToken token) {
    return _adaptee->InitializeAsync(std::move(token));
}

core::Task<Result> ConsentAdapter::ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) {
    return _adaptee->ShowDialogAsync(isOptionsDialog, std::move(token));
}

core::Task<Result> ConsentAdapter::ShowDialogIfRequiredAsync(core::CancellationToken token) {
    return _adaptee->ShowDialogIfRequiredAsync(std::move(token));
}

} // namespace framework::privacy
