#pragma once
// The player's consents as the privacy services see them: fetched at start-up, looked up by
// identifier, answered, and the age-check questions.
#include <functional>
#include <optional>
#include <string>

#include "core/tasks/Task.h"
#include "privacy/sdk/ConsentRecords.h"
#include "privacy/sdk/Consents.h"

namespace framework::privacy {

class IConsentsService {
public:
    virtual ~IConsentsService() = default;

    virtual core::Task<void> StartAsync() = 0;
    virtual core::Task<void> RefreshAsync() = 0;
    // Exactly one callback runs.
    virtual void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) = 0;
    virtual bool IsFeatureEligible(Sondel::Consents::Fev fev) = 0;
    virtual bool IsAgeCheckRequired() = 0;
    virtual std::optional<Sondel::ConsentRecords::Consent> GetConsent(const std::string& consentId) = 0;
    // Always completes; a failure is only logged.
    virtual core::Task<void> UpdateAnswerAsync(const std::string& consentId, Sondel::ConsentRecords::Answer answer) = 0;
    virtual core::Task<void> SetPlayerAgeAsync(int age) = 0;
    virtual void Dispose() = 0;
};

} // namespace framework::privacy
