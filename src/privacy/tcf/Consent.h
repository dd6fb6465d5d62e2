#pragma once
// The TCF consent module over the native consent library. It starts the library only after the
// player's backend consents are known and the TC data has been reconciled with the backend backup,
// shows the onboarding or options dialog, decides whether the onboarding dialog is required (the
// native status together with the backend's "tcf" consent) and records the dialog analytics.
//
// The library calls back on its own thread. Those callbacks only test their operation's cancellation
// and note the initialisation; everything else (log lines, completing the operation's task, the
// events, the dialog flags, the analytics and the sync after a dialog) is posted to the main thread the
// module was made on, in the order the callbacks came. Callers' awaits therefore always resume on the
// main thread, and every event handler runs there.
#include <memory>

#include "framework/sondel/Session.h"
#include "privacy/tcf/IConsent.h"

namespace Sondel::TcfConsent {

class ConsentsHelper;

class Consent final : public IConsent {
public:
    // Made on the main thread (its loop is where the callbacks are posted).
    explicit Consent(std::shared_ptr<::Sondel::Session> session);
    // With a helper of the caller's (tests).
    explicit Consent(std::unique_ptr<ConsentsHelper> helper);
    ~Consent() override;
    Consent(const Consent&) = delete;
    Consent& operator=(const Consent&) = delete;

    bool IsLoggingEnabled() const override;
    void SetIsLoggingEnabled(bool enabled) override;
    core::Event<IConsent*, Status>& StatusChanged() override;
    core::Event<IConsent*, bool>& DialogShowing() override;
    core::Event<IConsent*, bool>& DialogDismissed() override;
    core::Task<Result> InitializeAsync(core::CancellationToken token) override;
    core::Task<Result> ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) override;
    core::Task<Result> ShowDialogIfRequiredAsync(core::CancellationToken token) override;
    bool IsDialogRequired() override;
    bool IsOptionsDialogRequired() override;
    Status GetStatus() override;
    void Dispose() override;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace Sondel::TcfConsent
