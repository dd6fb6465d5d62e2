/*
 * Joins the framework's consent interface to a shared module: queries and settings go straight
 * through and keep no copy here, while events are raised from the adapter's own event objects.
 */
#pragma once
// The IConsentAdapter over one TCF consent module.
#include <memory>

#include "core/events/Subscription.h"
#include "privacy/tcf/IConsent.h"
#include "privacy/tcf/IConsentAdapter.h"

namespace framework::privacy {

class ConsentAdapter final : public IConsentAdapter {
public:
    explicit ConsentAdapter(std::shared_ptr<Sondel::TcfConsent::IConsent> consent);
    ~ConsentAdapter() override;

    bool IsLoggingEnabled() const override { return _adaptee->IsLoggingEnabled(); }
    void SetIsLoggingEnabled(bool enabled) override { _adaptee->SetIsLoggingEnabled(enabled); }
    // The reference is to the adapter's own event, so handlers added here belong to this adapter
    // and must be added again to its replacement.
    core::Event<Sondel::TcfConsent::IConsent*, Sondel::TcfConsent::Status>& StatusChanged() override {
        return statusChanged_;
    }
    core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogShowing() override { return dialogShowing_; }
    core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogDismissed() override { return dialogDismissed_; }
    core::Task<Sondel::TcfConsent::Result> InitializeAsync(core::CancellationToken token) override;
    core::Task<Sondel::TcfConsent::Result> ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) override;
    core::Task<Sondel::TcfConsent::Result> ShowDialogIfRequiredAsync(core::CancellationToken token) override;
    bool IsDialogRequired() override { return _adaptee->IsDialogRequired(); }
    bool IsOptionsDialogRequired() override { return _adaptee->IsOptionsDialogRequired(); }
    Sondel::TcfConsent::Status GetStatus() override { return _adaptee->GetStatus(); }

private:
    // Shared ownership: the module stays alive at least as long as the adapter, and longer if
    // someone else holds it.
    std::shared_ptr<Sondel::TcfConsent::IConsent> _adaptee;
    core::Event<Sondel::TcfConsent::IConsent*, Sondel::TcfConsent::Status> statusChanged_;
    core::Event<Sondel::TcfConsent::IConsent*, bool> dialogShowing_;
    core::Event<Sondel::TcfConsent::IConsent*, bool> dialogDismissed_;
    // Declared last so that it is destroyed first: the forwarding ends before the events it raises
    // are gone.
    core::Subscriptions forwarding_;
};

} // namespace framework::privacy
