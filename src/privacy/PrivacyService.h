#pragma once
// The framework's privacy facade and the target of the "sondel_privacy" loading step. Its Load phase
// runs the privacy services one after another: consents, account erasure, terms of service, the age
// check, the payment services act, the tracking permission and the TCF consent. Each step is timed;
// a failing step is logged and skipped, and the sequence always ends with the service ready, so privacy
// never fails the loading step. The terms and age steps wait for the player's answers, so the loading
// screen stays until they are given. Without a login session nothing is asked; offline, the sequence
// waits for the connection to return.
#include <memory>
#include <string_view>

#include "core/di/Inject.h"
#include "framework/common/CultureInfo.h"
#include "framework/core/BaseService.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/AppTrackingTransparencyService.h"
#include "privacy/FevService.h"
#include "privacy/IConsentsService.h"
#include "privacy/IPrivacyProvider.h"
#include "privacy/PrivacyWebAdapter.h"
#include "privacy/PsaService.h"
#include "privacy/TermsService.h"
#include "privacy/erasure/ErasureService.h"
#include "privacy/tcf/ITcfConsentService.h"

namespace framework::privacy {

class PrivacyService final : public BaseService, public IPrivacyProvider, public IPrivacyInitializer {
public:
    static constexpr std::string_view TypeName = "PrivacyService";
    static constexpr const char* Tag = "PrivacyService";
    static constexpr const char* TimingTag = "KorvelFrameworkInitialization";

    using Inject = core::Deps<IConsentsService, IErasureService, ITermsService, IAppTrackingTransparencyService,
                              IFevService, IPrivacyWebAdapter, ISessionProvider, ICultureInfo, IDebugAdapter,
                              IPsaService, ITcfConsentService>;
    PrivacyService(std::shared_ptr<IConsentsService> consentsService, std::shared_ptr<IErasureService> erasureService,
                   std::shared_ptr<ITermsService> termsService,
                   std::shared_ptr<IAppTrackingTransparencyService> trackingService,
                   std::shared_ptr<IFevService> ageCheckService, std::shared_ptr<IPrivacyWebAdapter> privacyWebAdapter,
                   std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture,
                   std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<IPsaService> psaService,
                   std::shared_ptr<ITcfConsentService> tcfConsentService);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IPrivacyProvider
    core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
    void ShowPrivacyPage() override;
    bool IsPersonalizedOffersAllowed() override;
    core::Task<bool> IsErasureRequested() override;
    bool IsOptionsDialogRequired() override;
    core::Task<void> OnShowOptionsDialogButtonClicked() override;
    TrackingAuthorizationStatus GetTrackingStatus() override;
    bool IsPaymentServicesActApplicable() override;

private:
    core::Task<void> InitializePrivacyServices();
    core::Task<void> RunSteps();
    core::Task<void> StartTracking(std::shared_ptr<TrackingAuthorizationStatus> status);
    core::Task<void> HandleShowTcf(TrackingAuthorizationStatus trackingStatus);

    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<IErasureService> erasureService_;
    std::shared_ptr<ITermsService> termsService_;
    std::shared_ptr<IAppTrackingTransparencyService> trackingService_;
    std::shared_ptr<IFevService> ageCheckService_;
    std::shared_ptr<IPrivacyWebAdapter> privacyWebAdapter_;
    std::shared_ptr<ISessionProvider> sessionProvider_;
    std::shared_ptr<ICultureInfo> culture_;
    std::shared_ptr<IPsaService> psaService_;
    std::shared_ptr<ITcfConsentService> tcfConsentService_;
};

} // namespace framework::privacy
