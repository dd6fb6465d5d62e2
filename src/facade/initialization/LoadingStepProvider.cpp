/*
 * Turns the injected services into one ordered list of named steps, in the form
 * StepInitializer::InitializeSteps takes. The five fixed services lead, the externals follow and
 * the add-ons close the list; in a sequential run this is also the order of execution.
 */
#include "facade/initialization/LoadingStepProvider.h"

#include <fmt/format.h>

#include "core/di/TypeName.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

std::string BareClassName(const IKorvelFrameworkInitializable& target) {
    // typeid on a reference to a polymorphic object yields the concrete class. Cutting after the
    // last "::" turns framework::RatingService into RatingService; a name without "::" comes back
    // whole.
    std::string name = core::TypeName(typeid(target));
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

LoadingStepProvider::LoadingStepProvider(std::shared_ptr<ISessionInitializer> session,
                                         std::shared_ptr<IAppConfigurationInitializer> appConfig,
                                         std::shared_ptr<IAnalyticsInitializer> analytics,
                                         std::shared_ptr<IPrivacyInitializer> privacy,
                                         std::shared_ptr<INotificationInitializer> notification,
                                         std::vector<std::shared_ptr<IKorvelFrameworkAddonInitializable>> addons,
                                         std::vector<std::shared_ptr<IKorvelFrameworkExternalInitializable>> externals)
    : session_(std::move(session)), appConfig_(std::move(appConfig)), analytics_(std::move(analytics)),
      privacy_(std::move(privacy)), notification_(std::move(notification)), addons_(std::move(addons)),
      externals_(std::move(externals)) {}

std::vector<LoadingStep> LoadingStepProvider::GetLoadingSteps() {
    // A fixed service that is null still gets its entry here, and StepInitializer drops it before
    // running. Notification comes before privacy, unlike in the constructor.
    std::vector<LoadingStep> steps{
        {"sondel_session", session_},       {"sondel_appconfiguration", appConfig_},
        {"korvel_analytics", analytics_},   {"notification_init", notification_},
        {"sondel_privacy", privacy_},
    };
    // The elements are dereferenced for their names, so externals_ and addons_ must hold no null
    // pointers.
    for (auto& external : externals_) steps.push_back({"external:" + BareClassName(*external), external});
    for (auto& addon : addons_) steps.push_back({"addon:" + BareClassName(*addon), addon});
    KorvelLog::Log("KorvelFrameworkInitialization", fmt::format("Found {0} loading steps", steps.size()));
    return steps;
}

} // namespace framework
