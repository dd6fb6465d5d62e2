#pragma once
// The privacy facade: readiness of the privacy start-up and the game's privacy questions.
#include "core/tasks/Task.h"
#include "privacy/TrackingAuthorizationStatus.h"

namespace framework::privacy {

class IPrivacyProvider {
public:
    virtual ~IPrivacyProvider() = default;

    // True once the privacy start-up has ended.
    virtual bool IsReady() const = 0;
    virtual void ShowPrivacyPage() = 0;
    virtual bool IsPersonalizedOffersAllowed() = 0;
    virtual core::Task<bool> IsErasureRequested() = 0;
    // Whether the ad-choices dialog must be offered to this player.
    virtual bool IsOptionsDialogRequired() = 0;
    virtual core::Task<void> OnShowOptionsDialogButtonClicked() = 0;
    virtual TrackingAuthorizationStatus GetTrackingStatus() = 0;
    virtual bool IsPaymentServicesActApplicable() = 0;
};

} // namespace framework::privacy
