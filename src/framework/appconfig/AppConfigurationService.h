#pragma once
// The framework service behind the "sondel_appconfiguration" loading step: fetches the remote
// configuration through the parent SDK (at most 8 seconds), keeps it as one dictionary, stores the
// text of every good fetch in the preferences and falls back to that text when the fetch cannot run,
// fails or times out. Raises OnConfigSet after every initialization, whatever its outcome.
//
// A fetched text is parsed before it is stored: an answer that is not a JSON object keeps the last
// good cache, and the fetch ends with an error. Without a usable cache the shipped defaults are
// installed, when the container has them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/appconfig/AppConfigurationDefaults.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/core/BaseService.h"
#include "framework/session/ISessionProvider.h"
#include "framework/sondel/AppConfiguration.h"

namespace framework {

class AppConfigurationService final : public BaseService,
                                      public IAppConfigurationProvider,
                                      public IAppConfigurationInitializer {
public:
    static constexpr const char* SaveKey = "ZhlnzoFfwXzqufvttyqlyb.Gmojj.mkqi";
    static constexpr const char* Tag = "AppConfigurationService";
    static constexpr double FetchTimeoutSeconds = 8.0;

    using Inject = core::Deps<ISessionProvider, IDebugAdapter, core::Optional<AppConfigurationDefaults>>;
    AppConfigurationService(std::shared_ptr<ISessionProvider> sessionService,
                            std::shared_ptr<IDebugAdapter> debugAdapter,
                            std::shared_ptr<AppConfigurationDefaults> defaults = nullptr);
    ~AppConfigurationService() override;

    // ---- IAppConfigurationProvider
    AppConfigStatus CurrentAppConfigStatus() const override { return status_; }
    std::int32_t ConfigHash() const override { return 0; }
    bool IsReady() const override { return BaseService::IsReady(); }
    std::int32_t GetConfigsHashcode() const override;
    core::Event<>& OnConfigSet() override { return onConfigSet_; }
    std::shared_ptr<const core::Json> Configs() const override { return configs_; }
    void LogConfigWarning(std::string_view message) const override { LogWarning(message); }

    // Listeners get the rule ids of the last fetch; one that subscribes while the status is Fetched
    // and a rule list exists is called at once (what it throws then is swallowed).
    using RulesListener = std::function<void(const std::vector<std::string>&)>;
    core::Subscription SubscribeOnRulesFetched(RulesListener listener);

    core::Task<void> PreLoadInitAsync() override;
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

private:
    core::Task<void> InitializeAppConfigurationAsync();
    // False (after falling back to the cache) when no client could be made.
    bool CreateClient();
    core::Task<void> FetchFromServer();
    void OnFetchSuccess(const Sondel::AppConfiguration::ConfigurationDetails& details,
                        const std::shared_ptr<core::TaskCompletionSource<void>>& completion);
    void GetFromLocal();
    // The shipped defaults, else an empty dictionary; `why` starts the log line that says which.
    void InstallDefaults(const std::string& why);
    void Install(core::Json dictionary);

    std::shared_ptr<ISessionProvider> sessionService_;
    std::shared_ptr<AppConfigurationDefaults> defaults_;
    std::shared_ptr<Sondel::AppConfiguration> client_;
    std::shared_ptr<core::TaskCompletionSource<void>> fetchCompletion_;
    std::shared_ptr<const core::Json> configs_;
    std::uint64_t configsSerial_ = 0;
    AppConfigStatus status_ = AppConfigStatus::None;
    core::Event<> onConfigSet_;
    core::Event<const std::vector<std::string>&> onRulesFetched_;
    std::optional<std::vector<std::string>> lastRules_;
    // Bumped by every initialization and by Dispose: an older run that wakes up leaves everything alone.
    std::uint64_t generation_ = 0;
};

} // namespace framework
