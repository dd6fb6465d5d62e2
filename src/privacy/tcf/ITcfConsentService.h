#pragma once
// Whether the TCF consent module runs, its start with the onboarding dialog, and the options dialog
// the settings screen offers.
#include "core/tasks/Task.h"

namespace framework::privacy {

class ITcfConsentService {
public:
    virtual ~ITcfConsentService() = default;
    virtual core::Task<void> StartAsync(bool isTcfConsentDialogEnabled) = 0;
    virtual bool IsOptionsDialogRequired() = 0;
    virtual core::Task<void> OnShowOptionsDialogButtonClicked() = 0;
    // The module's status is Obtained or NotRequired.
    virtual bool IsConsentGiven() = 0;
    virtual void Dispose() = 0;
};

} // namespace framework::privacy
