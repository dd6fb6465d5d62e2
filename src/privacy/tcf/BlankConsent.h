/*
 * Implements the consent interface without any native work, so that callers need no platform check
 * of their own. It owns three events that callers can subscribe to as usual, though nothing here
 * raises them.
 */
#pragma once
// The module where there is no native consent library: every operation warns and does nothing.
#include "privacy/tcf/IConsent.h"

namespace Sondel::TcfConsent {

class BlankConsent final : public IConsent {
public:
    BlankConsent();

    bool IsLoggingEnabled() const override;
    void SetIsLoggingEnabled(bool enabled) override;
    // The events are real members because the interface hands out references, which must stay
    // valid as long as the object does.
    core::Event<IConsent*, Status>& StatusChanged() override { return statusChanged_; }
    core::Event<IConsent*, bool>& DialogShowing() override { return dialogShowing_; }
    core::Event<IConsent*, bool>& DialogDismissed() override { return dialogDismissed_; }
    core::Task<Result> InitializeAsync(core::CancellationToken token) override;
    core::Task<Result> ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) override;
    core::Task<Result> ShowDialogIfRequiredAsync(core::CancellationToken token) override;
    bool IsDialogRequired() override;
    bool IsOptionsDialogRequired() override;
    Status GetStatus() override;
    // There is nothing to release or cancel, since the operations are complete when they return.
    void Dispose() override {}

private:
    core::Event<IConsent*, Status> statusChanged_;
    core::Event<IConsent*, bool> dialogShowing_;
    core::Event<IConsent*, bool> dialogDismissed_;
};

} // namespace Sondel::TcfConsent
