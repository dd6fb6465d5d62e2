#pragma once
// The framework's privacy service, target of the "sondel_privacy" loading step. This build has no
// consent backend, so the start-up has no steps to run: it ends ready at once and the player is asked
// nothing. No offline support; the start-up runs again when the connection returns.
#include <memory>
#include <string_view>

#include "core/di/Inject.h"
#include "framework/core/BaseService.h"
#include "privacy/IPrivacyProvider.h"

namespace framework::privacy {

class PrivacyService final : public BaseService, public IPrivacyProvider, public IPrivacyInitializer {
public:
    static constexpr std::string_view TypeName = "PrivacyService";
    static constexpr const char* Tag = "PrivacyService";

    using Inject = core::Deps<IDebugAdapter>;
    explicit PrivacyService(std::shared_ptr<IDebugAdapter> debugAdapter);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IPrivacyProvider
    void ShowPrivacyPage() override;
    bool IsPersonalizedOffersAllowed() override { return false; }
    core::Task<bool> IsErasureRequested() override { return core::Tasks::FromResult(false); }
    bool IsOptionsDialogRequired() override { return false; }
    core::Task<void> OnShowOptionsDialogButtonClicked() override { return core::Tasks::CompletedTask(); }
    // As on Android.
    TrackingAuthorizationStatus GetTrackingStatus() override {
        return TrackingAuthorizationStatus::Authorized;
    }
    bool IsPaymentServicesActApplicable() override { return false; }

private:
    core::Task<void> InitializePrivacyServices();
};

} // namespace framework::privacy
