#pragma once
// The TCF consent module as its users see it: initialisation, the onboarding and options dialogs, the
// status, and events raised on the main thread.
#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "privacy/tcf/TcfTypes.h"

namespace Sondel::TcfConsent {

class IConsent {
public:
    virtual ~IConsent() = default;

    virtual bool IsLoggingEnabled() const = 0;
    virtual void SetIsLoggingEnabled(bool enabled) = 0;
    virtual core::Event<IConsent*, Status>& StatusChanged() = 0;
    virtual core::Event<IConsent*, bool>& DialogShowing() = 0;
    virtual core::Event<IConsent*, bool>& DialogDismissed() = 0;
    virtual core::Task<Result> InitializeAsync(core::CancellationToken token) = 0;
    virtual core::Task<Result> ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) = 0;
    virtual core::Task<Result> ShowDialogIfRequiredAsync(core::CancellationToken token) = 0;
    virtual bool IsDialogRequired() = 0;
    virtual bool IsOptionsDialogRequired() = 0;
    virtual Status GetStatus() = 0;
    virtual void Dispose() = 0;
};

} // namespace Sondel::TcfConsent
