/*
 * Declares the provider that receives its services through the constructor, keeps them as shared
 * pointers and hands them out again as named steps. The steps share ownership of their targets, so
 * a list stays usable even after the provider is gone.
 */
#pragma once
// Builds the framework's ordered list of loading steps.
#include "core/di/Inject.h"
#include "facade/initialization/LoadingStep.h"

namespace framework {

class LoadingStepProvider final : public ILoadingStepProvider {
public:
    using Inject = core::Deps<ISessionInitializer, IAppConfigurationInitializer, IAnalyticsInitializer,
                              IPrivacyInitializer, INotificationInitializer, core::All<IKorvelFrameworkAddonInitializable>,
                              core::All<IKorvelFrameworkExternalInitializable>>;
    // The parameters follow the order of the Inject list above, where each core::All entry
    // corresponds to a vector. Change both together.
    LoadingStepProvider(std::shared_ptr<ISessionInitializer> session, std::shared_ptr<IAppConfigurationInitializer> appConfig,
                        std::shared_ptr<IAnalyticsInitializer> analytics, std::shared_ptr<IPrivacyInitializer> privacy,
                        std::shared_ptr<INotificationInitializer> notification,
                        std::vector<std::shared_ptr<IKorvelFrameworkAddonInitializable>> addons,
                        std::vector<std::shared_ptr<IKorvelFrameworkExternalInitializable>> externals);

    // Builds a new vector on each call, so a caller may change its copy freely.
    std::vector<LoadingStep> GetLoadingSteps() override;

private:
    std::shared_ptr<ISessionInitializer> session_;
    std::shared_ptr<IAppConfigurationInitializer> appConfig_;
    std::shared_ptr<IAnalyticsInitializer> analytics_;
    std::shared_ptr<IPrivacyInitializer> privacy_;
    std::shared_ptr<INotificationInitializer> notification_;
    // The element order of both vectors carries over into the step order.
    std::vector<std::shared_ptr<IKorvelFrameworkAddonInitializable>> addons_;
    std::vector<std::shared_ptr<IKorvelFrameworkExternalInitializable>> externals_;
};

} // namespace framework
