#pragma once
// The framework's TCF consent service, the last step of the privacy start-up. It reads whether the
// consent dialog is enabled from the remote configuration (waiting up to 5 s for it), creates and
// initialises the module (within 30 s) and shows the onboarding dialog when the module requires it.
// A module that reports "not initialised" for the dialog is made again, at most a few times with a
// pause between, so a module that never initialises cannot hold the start-up in a loop.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/logging/IDebugAdapter.h"
#include "privacy/tcf/ConsentAdapterFactory.h"
#include "privacy/tcf/ITcfConsentService.h"

namespace framework::privacy {

class TcfConsentService final : public ITcfConsentService {
public:
    static constexpr const char* Tag = "TcfConsentService";
    static constexpr double ConfigurationWaitSeconds = 5.0;
    static constexpr double InitializeTimeLimitSeconds = 30.0;
    // Re-creations of a module that answered "not initialised", and the pause before each.
    static constexpr int MaxReinitializations = 3;
    static constexpr double ReinitializeDelaySeconds = 1.0;

    using Inject = core::Deps<IAppConfigurationProvider, ConsentAdapterFactory, IDebugAdapter, KorvelFrameworkConfigs>;
    TcfConsentService(std::shared_ptr<IAppConfigurationProvider> appConfigProvider,
                      std::shared_ptr<ConsentAdapterFactory> consentFactory, std::shared_ptr<IDebugAdapter> debugAdapter,
                      std::shared_ptr<KorvelFrameworkConfigs> korvelFrameworkConfigs);

    core::Task<void> StartAsync(bool isTcfConsentDialogEnabled) override;
    bool IsOptionsDialogRequired() override;
    core::Task<void> OnShowOptionsDialogButtonClicked() override;
    bool IsConsentGiven() override;
    void Dispose() override;

private:
    core::Task<void> ReadAppConfiguration();
    core::Task<void> Initialize();
    core::Task<void> ObtainTcfConsent();

    core::CancellationTokenSource _cts;
    std::shared_ptr<IAppConfigurationProvider> _appConfigProvider;
    std::shared_ptr<ConsentAdapterFactory> _consentFactory;
    std::shared_ptr<IDebugAdapter> _debugAdapter;
    std::shared_ptr<KorvelFrameworkConfigs> _korvelFrameworkConfigs;
    std::shared_ptr<IConsentAdapter> _consent;
    bool _tcfConsentDialogEnabled = true;
};

} // namespace framework::privacy
