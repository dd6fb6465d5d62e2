#pragma once
// The framework's hold on the TCF consent module: the module's operations, its events raised again
// (the sender stays the module), and the module's tasks as the framework's tasks.
#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "privacy/tcf/TcfTypes.h"

namespace framework::privacy {

class IConsentAdapter {
public:
    virtual ~IConsentAdapter() = default;

    virtual bool IsLoggingEnabled() const = 0;
    virtual void SetIsLoggingEnabled(bool enabled) = 0;
    virtual core::Event<Sondel::TcfConsent::IConsent*, Sondel::TcfConsent::Status>& StatusChanged() = 0;
    virtual core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogShowing() = 0;
    virtual core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogDismissed() = 0;
    virtual core::Task<Sondel::TcfConsent::Result> InitializeAsync(core::CancellationToken token) = 0;
    virtual core::Task<Sondel::TcfConsent::Result> ShowDialogAsync(bool isOptionsDialog,
                                                                   core::CancellationToken token) = 0;
    virtual core::Task<Sondel::TcfConsent::Result> ShowDialogIfRequiredAsync(core::CancellationToken token) = 0;
    virtual bool IsDialogRequired() = 0;
    virtual bool IsOptionsDialogRequired() = 0;
    virtual Sondel::TcfConsent::Status GetStatus() = 0;
};

} // namespace framework::privacy
