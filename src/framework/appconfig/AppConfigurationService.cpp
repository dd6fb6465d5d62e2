/*
 * Obtains the configuration dictionary and announces it. An initialization run checks the session,
 * makes a client and waits for a fetch with a time limit; a good answer is parsed, cached and
 * installed, while other outcomes lead to the local cache, then the shipped defaults, then an
 * empty object. The SDK callbacks and the waiting run meet in a completion source. The generation
 * counter and the lifetime token tell late work that its run was replaced or the service ended.
 */
#include "framework/appconfig/AppConfigurationService.h"

#include <fmt/format.h>

#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"

namespace framework {

AppConfigurationService::AppConfigurationService(std::shared_ptr<ISessionProvider> sessionService,
                                                 std::shared_ptr<IDebugAdapter> debugAdapter,
                                                 std::shared_ptr<AppConfigurationDefaults> defaults)
    : BaseService(std::move(debugAdapter), Tag), sessionService_(std::move(sessionService)),
      defaults_(std::move(defaults)) {}

AppConfigurationService::~AppConfigurationService() {
    EndLifetime(); // first: cancelling the fetch below resumes the run that waits for it
    ++generation_;
    if (fetchCompletion_) fetchCompletion_->TrySetCanceled();
}

std::int32_t AppConfigurationService::GetConfigsHashcode() const {
    if (!configs_) return 0;
    // From the dictionary's identity (its serial), never 0.
    std::uint32_t h = static_cast<std::uint32_t>(configsSerial_ * 2654435761u);
    // Serial 1 gives 0x9E3779B1, which folds to 0x9E3645DF. As a signed number that is negative,
    // so callers can compare results but must not read meaning into the sign.
    h ^= h >> 15;
    return static_cast<std::int32_t>(h | 1u);
}

core::Subscription AppConfigurationService::SubscribeOnRulesFetched(RulesListener listener) {
    if (status_ == AppConfigStatus::Fetched && lastRules_) {
        try {
            listener(*lastRules_);
        } catch (...) {
        }
    }
    // The listener is moved only after the immediate call above; moved earlier, it would be empty
    // there.
    return onRulesFetched_.Add(std::move(listener));
}

core::Task<void> AppConfigurationService::PreLoadInitAsync() {
    auto base = BaseService::PreLoadInitAsync();
    co_await base;
    auto init = InitializeAppConfigurationAsync();
    co_await init;
}

core::Task<void> AppConfigurationService::OnConnectionRestored() {
    Log("Connection restored, reloading app configuration");
    // Not awaited, so the connection handler does not wait for the fetch.
    InitializeAppConfigurationAsync().Forget();
    co_return;
}

void AppConfigurationService::Dispose() {
    BaseService::Dispose();
    SetIsReady(false);
    ++generation_;
    if (client_) client_->Dispose();
    client_.reset();
    // Cancelling resumes the run that waits for the fetch. The generation was raised above, so
    // that run returns without installing anything or marking the service ready again.
    if (auto completion = std::exchange(fetchCompletion_, nullptr)) completion->TrySetCanceled();
}

core::Task<void> AppConfigurationService::InitializeAppConfigurationAsync() {
    const auto lifetime = LifetimeToken();
    // Retires the run before this one: if run 4 is waiting when a reconnection starts run 5, run 4
    // later finds 4 != 5 and stops.
    const std::uint64_t generation = ++generation_;
    try {
        status_ = AppConfigStatus::None;
        // A failed CreateClient has already loaded the fallback, so it needs no branch of its own
        // here and goes straight on to SetIsReady.
        if (!sessionService_ || !sessionService_->IsReady()) {
            LogWarning("Session service is not ready, falling back to local cache");
            GetFromLocal();
        } else if (CreateClient()) {
            const double start = engine::Time::realtimeSinceStartup();
            auto fetchInTime = [this] {
                return core::Tasks::TimeoutWithoutException(FetchFromServer(), FetchTimeoutSeconds,
                                                            core::DelayType::UnscaledDeltaTime);
            };
            auto expired = co_await core::Tasks::Settle(fetchInTime);
            // Ended or replaced while waiting: this run is over and touches nothing.
            if (lifetime.IsCancellationRequested() || generation != generation_) co_return;
            Log(fmt::format("Fetch Duration: {0}", engine::Time::realtimeSinceStartup() - start));
            // Three outcomes: a failure is an SDK error or a refused answer, true means the time
            // limit passed, and false means the fetch task ended in time with a dictionary already
            // installed.
            if (expired.Failed()) {
                LogWarning("AppConfiguration Fetch Exception: " + expired.ErrorText() +
                           ". Falling back to local cache");
                GetFromLocal();
            } else if (std::move(expired).Value()) {
                LogWarning("AppConfiguration fetch timed out, falling back to local cache");
                GetFromLocal();
            }
        }
        SetIsReady(true);
    } catch (const std::exception& e) {
        if (lifetime.IsCancellationRequested() || generation != generation_) co_return;
        LogError(fmt::format("Unexpected error in InitializeAppConfigurationAsync: {0}", e.what()));
        GetFromLocal();
        SetIsReady(true);
    }
    // A run that found itself replaced or ended has returned before this point, so listeners hear
    // only from the current one.
    onConfigSet_.Invoke();
}

bool AppConfigurationService::CreateClient() {
    try {
        auto adapter = sessionService_->Get();
        if (!adapter) throw std::runtime_error("there is no session adapter");
        auto session = adapter->GetAdapter();
        auto client = std::make_shared<Sondel::AppConfiguration>(session);
        // The old client is disposed only once its successor exists; if making the new one throws,
        // the old one stays in place.
        if (client_) client_->Dispose();
        client_ = std::move(client);
        return true;
    } catch (const std::exception& e) {
        LogWarning(std::string("Failed to create AppConfiguration: ") + e.what() +
                   ". Falling back to local cache");
        GetFromLocal();
        return false;
    }
}

// An ordinary function, not a coroutine: it hands out the task of a completion source. Each path
// therefore has to settle that completion, or the caller waits until the timeout. It uses client_,
// so CreateClient must have succeeded first.
core::Task<void> AppConfigurationService::FetchFromServer() {
    auto completion = std::make_shared<core::TaskCompletionSource<void>>();
    fetchCompletion_ = completion;
    auto task = completion->GetTask();

    std::shared_ptr<ISessionAdapter> adapter;
    try {
        adapter = sessionService_->Get();
    } catch (const std::exception&) {
    }
    if (!adapter) {
        LogWarning("Session service is null, falling back to local cache");
        GetFromLocal();
        // Settled as a success, because the fallback is already installed and the waiting run has
        // nothing more to do than report readiness.
        completion->TrySetResult();
        return task;
    }
    try {
        const auto token = adapter->GetAccessToken();
        if (!token || token->Token.empty()) {
            LogWarning("Sondel access token is null or empty, falling back to local cache");
            GetFromLocal();
            completion->TrySetResult();
            return task;
        }
    } catch (const std::exception& e) {
        LogWarning(std::string("Error accessing Sondel access token: ") + e.what() +
                   ". Falling back to local cache");
        GetFromLocal();
        completion->TrySetResult();
        return task;
    }

    const std::uint64_t generation = generation_;
    client_->FetchDetailed(
        [this, lifetime = LifetimeToken(), generation,
         completion](const Sondel::AppConfiguration::ConfigurationDetails& details) {
            // Checked before members are used, as the answer may come after the service has ended.
            // A timeout does not change the generation, so a later answer of the same run still
            // passes.
            if (lifetime.IsCancellationRequested() || generation != generation_) return;
            OnFetchSuccess(details, completion);
        },
        [completion](Sondel::AppConfiguration::ErrorCode, const std::string& message) {
            // Touches only the completion it holds, so it needs no lifetime check; the waiting run
            // sees the failure and does the fallback.
            completion->TrySetException(std::runtime_error(message));
        });
    return task;
}

void AppConfigurationService::OnFetchSuccess(
    const Sondel::AppConfiguration::ConfigurationDetails& details,
    const std::shared_ptr<core::TaskCompletionSource<void>>& completion) {
    LogDebug("Got Result From Server " + details.Configuration);
    auto parsed = core::ParseJson(details.Configuration);
    if (!parsed || !parsed.value->is_object()) {
        // Parsed before it is stored: a broken answer must not replace the last good cache.
        const std::string reason =
            parsed
                ? std::string("the configuration is ") + core::JsonTypeName(*parsed.value) + ", not an object"
                : "the configuration is not JSON (at byte " + std::to_string(parsed.errorByte) + ")";
        completion->TrySetException(std::runtime_error(reason));
        return;
    }
    engine::PlayerPrefs::SetString(SaveKey, details.Configuration);
    engine::PlayerPrefs::Save();
    Install(std::move(*parsed.value));
    std::vector<std::string> rules;
    // If copying the ids throws, those copied so far are kept and the fetch still counts as good.
    try {
        for (const auto& rule : details.ManageRules)
            rules.push_back(rule.Id);
    } catch (...) {
    }
    status_ = AppConfigStatus::Fetched;
    Log("Configuration status: Fetched");
    // Stored before the event is raised, so a listener that subscribes from within a callback gets
    // this list and not the previous one.
    lastRules_ = rules;
    onRulesFetched_.Invoke(rules);
    // Settled last: the waiting run goes on to raise OnConfigSet and must find the dictionary,
    // status and rules in place.
    completion->TrySetResult();
}

void AppConfigurationService::GetFromLocal() {
    // Either status means this run already has a real configuration, which an older cached text
    // must not replace. After defaults the status is None, so the cache would be read again.
    if (status_ == AppConfigStatus::Cached || status_ == AppConfigStatus::Fetched) return;
    Log("Getting From Local Cache.");
    const std::string text = engine::PlayerPrefs::GetString(SaveKey);
    if (text.empty()) {
        InstallDefaults("No local cache data found");
        return;
    }
    auto parsed = core::ParseJson(text);
    if (!parsed) {
        InstallDefaults("Error deserializing local cache data: not JSON (at byte " +
                        std::to_string(parsed.errorByte) + ")");
        return;
    }
    if (!parsed.value->is_object()) {
        InstallDefaults("Failed to deserialize local cache data");
        return;
    }
    // Counted before the move below, which leaves the parsed value without its contents.
    const std::size_t entries = parsed.value->size();
    Install(std::move(*parsed.value));
    Log(fmt::format("Local Cache Data loaded with {0} entries", entries));
    status_ = AppConfigStatus::Cached;
    Log("Configuration status: Cached");
}

void AppConfigurationService::InstallDefaults(const std::string& why) {
    status_ = AppConfigStatus::None;
    if (defaults_) {
        LogWarning(fmt::format("{}, using the shipped configuration ({} entries)", why,
                               defaults_->configuration.size()));
        // Passed as a copy, so the shipped defaults stay whole for a later fallback.
        Install(defaults_->configuration);
        return;
    }
    LogWarning(why + ", initializing empty dictionary");
    Install(core::Json::object());
}

// Puts a new object in place and leaves the old one unedited, so a reader still holding the
// previous dictionary keeps a consistent one.
void AppConfigurationService::Install(core::Json dictionary) {
    static std::uint64_t serial = 0;
    configs_ = std::make_shared<const core::Json>(std::move(dictionary));
    // The counter is shared by all instances and raised first, so serials start at 1 and each
    // installed dictionary gets its own.
    configsSerial_ = ++serial;
}

} // namespace framework
