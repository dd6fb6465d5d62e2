#pragma once
// The privacy facade: readiness of the privacy start-up and the game's privacy questions.
#include <memory>

#include "core/tasks/Task.h"
#include "privacy/TrackingAuthorizationStatus.h"
#include "privacy/erasure/IErasureAdapter.h"

namespace framework::privacy {

class IPrivacyProvider {
public:
    virtual ~IPrivacyProvider() = default;

    // True once the privacy start-up has ended (also when it was skipped for want of a session).
    virtual bool IsReady() const = 0;
    virtual core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
    // Opens the parent firm's privacy page in the browser.
    virtual void ShowPrivacyPage() = 0;
    virtual bool IsPersonalizedOffersAllowed() = 0;
    virtual core::Task<bool> IsErasureRequested() = 0;
    // Whether the ad-choices dialog may be offered to this player.
    virtual bool IsOptionsDialogRequired() = 0;
    virtual core::Task<void> OnShowOptionsDialogButtonClicked() = 0;
    virtual TrackingAuthorizationStatus GetTrackingStatus() = 0;
    virtual bool IsPaymentServicesActApplicable() = 0;
};

} // namespace framework::privacy
