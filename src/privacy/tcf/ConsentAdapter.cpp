/*
 * Forwards calls to the consent module and raises its three events again on events the adapter
 * owns; the task methods hand back the module's own task, so results and failures reach the caller
 * unchanged.
 */
#include "privacy/tcf/ConsentAdapter.h"

namespace framework::privacy {

using Sondel::TcfConsent::IConsent;
using Sondel::TcfConsent::Result;
using Sondel::TcfConsent::Status;

ConsentAdapter::ConsentAdapter(std::shared_ptr<IConsent> consent) : _adaptee(std::move(consent)) {
    // The handlers capture `this`, so they may run only while the adapter lives. The sender passed
    // on is the module, not the adapter.
    forwarding_ += _adaptee->StatusChanged().Add([this](IConsent* sender, Status status) {
        // An event nobody listens to here is dropped, not kept for a later handler.
        if (statusChanged_.HasHandlers()) statusChanged_.Invoke(sender, status);
    });
    forwarding_ += _adaptee->DialogShowing().Add([this](IConsent* sender, bool options) {
        if (dialogShowing_.HasHandlers()) dialogShowing_.Invoke(sender, options);
    });
    forwarding_ += _adaptee->DialogDismissed().Add([this](IConsent* sender, bool options) {
        if (dialogDismissed_.HasHandlers()) dialogDismissed_.Invoke(sender, options);
    });
}

// The module may outlive its adapter (the service replaces adapters without disposing modules): the
// handles end the forwarding with the adapter.
ConsentAdapter::~ConsentAdapter() = default;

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
