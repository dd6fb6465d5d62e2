#pragma once
// The device's push-message topics: one per app version, "leaderboard", one per language and those the
// remote configuration lists. The token is renewed at most once a calendar month of server time, and
// then every topic is subscribed anew; a language change moves the language topic. Each token reaches
// the profile; messages are only logged.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Subscription.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Task.h"

namespace cloud {
class ITimeController;
class IUserController;
} // namespace cloud
namespace core {
class SignalBus;
}
namespace foundation {
class DataService;
class LocalizationService;
class StandardSetupConfigs;
struct LocaleChangedSignal;
} // namespace foundation

namespace social {

// `date` plus one calendar month at the same time of day; a day the next month lacks becomes its last.
std::chrono::system_clock::time_point AddOneMonth(std::chrono::system_clock::time_point date);
// The pieces of a comma-separated list, untrimmed; none when the first piece is empty.
std::vector<std::string> TopicList(const std::string& list);

class CloudMessagingService final : public core::ServiceLifetime {
public:
    using Inject = core::Deps<cloud::IUserController, cloud::ITimeController, foundation::DataService,
                              foundation::LocalizationService, core::SignalBus,
                              core::Optional<foundation::StandardSetupConfigs>>;
    CloudMessagingService(std::shared_ptr<cloud::IUserController> userController,
                          std::shared_ptr<cloud::ITimeController> timeController,
                          std::shared_ptr<foundation::DataService> dataService,
                          std::shared_ptr<foundation::LocalizationService> localization,
                          std::shared_ptr<core::SignalBus> signalBus,
                          std::shared_ptr<foundation::StandardSetupConfigs> configs);

    // Sets the service up (once) and starts a renewal check without waiting for it.
    void Initialize();
    const std::optional<std::string>& Token() const { return token_; }
    // The last renewal check (done when none runs).
    const core::Task<void>& RenewalTask() const { return renewal_; }
    const core::Task<void>& LocaleTask() const { return locale_; }

    void OnLocalCodeChanged(const foundation::LocaleChangedSignal& signal);
    void OnTokenReceived(const std::string& token);

private:
    core::Task<void> InitAsync();
    core::Task<void> MoveLocaleTopic(std::string previous, std::string current);
    std::string AppVersion() const;

    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<cloud::ITimeController> timeController_;
    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<foundation::LocalizationService> localization_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::optional<std::string> token_;
    bool handlersRegistered_ = false;
    core::Subscription localeSubscription_;
    core::Task<void> renewal_ = core::Tasks::CompletedTask();
    core::Task<void> locale_ = core::Tasks::CompletedTask();
};

} // namespace social
