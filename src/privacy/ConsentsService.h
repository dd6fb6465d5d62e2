#pragma once
// The framework's wrapper of the parent SDK's consent client. At privacy start-up it fetches the
// player's consents (30 s at most; a later answer still arrives) and keeps the last list received;
// afterwards it looks consents up, sends answers and the age, and answers the age-check questions.
// Nothing here fails outward: every operation logs and falls back.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "framework/common/CultureInfo.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/logging/IDebugAdapter.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/IConsentsService.h"

namespace framework::privacy {

class ConsentsService final : public IConsentsService {
public:
    static constexpr const char* Tag = "ConsentsService";
    static constexpr double StartTimeLimitSeconds = 30.0;

    using Inject = core::Deps<ISessionProvider, ICultureInfo, IDebugAdapter, KorvelFrameworkConfigs>;
    ConsentsService(std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture,
                    std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<KorvelFrameworkConfigs> configs);
    ~ConsentsService() override;

    core::Task<void> StartAsync() override;
    core::Task<void> RefreshAsync() override;
    void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) override;
    bool IsFeatureEligible(Sondel::Consents::Fev fev) override;
    bool IsAgeCheckRequired() override;
    std::optional<Sondel::ConsentRecords::Consent> GetConsent(const std::string& consentId) override;
    core::Task<void> UpdateAnswerAsync(const std::string& consentId, Sondel::ConsentRecords::Answer answer) override;
    core::Task<void> SetPlayerAgeAsync(int age) override;
    void Dispose() override;

    const std::vector<Sondel::ConsentRecords::Consent>& Cache() const { return cache_; }

private:
    // A new client over the live session, or null (logged).
    std::unique_ptr<Sondel::Consents> CreateConsents();
    bool EnsureClient();

    std::shared_ptr<ISessionProvider> sessionProvider_;
    std::shared_ptr<ICultureInfo> culture_;
    std::shared_ptr<IDebugAdapter> debug_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::unique_ptr<Sondel::Consents> consents_;
    std::vector<Sondel::ConsentRecords::Consent> cache_;
};

} // namespace framework::privacy
