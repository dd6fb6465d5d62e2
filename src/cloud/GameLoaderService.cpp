#include "cloud/GameLoaderService.h"

#include <exception>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "cloud/GameLoaderPorts.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/auth/AnonymousAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "cloud/cache/CacheService.h"
#include "cloud/content/ILevelController.h"
#include "core/errors/ExceptionText.h"
#include "core/log/Log.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "services/crypto/Crypto.h"

namespace cloud {

namespace {

constexpr const char* kTag = "GameLoaderService: ";

void LogFailure(const std::string& step, const std::exception_ptr& error) {
    core::Log::Error(std::string(kTag) + step + " failed: " + core::ExceptionText(error));
}

// A step that does not wait: a failure is logged and the sequence goes on.
void RunStep(const std::string& step, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        LogFailure(step, std::current_exception());
    }
}

// A step that waits, at most `limit` seconds of game time. A failure or a stall is logged and the
// sequence goes on; a stalled call is not cancelled, its late answer simply lands after start-up.
// When the loader's lifetime ends the wait stops and the cancellation reaches the sequence, which
// then touches nothing of the loader any more.
template <typename T>
core::Task<void> AwaitStep(std::string step, std::function<core::Task<T>()> start, double limit,
                           core::CancellationToken lifetime) {
    try {
        auto task = start();
        auto limited = core::Tasks::Timeout(std::move(task), limit);
        auto bounded = core::Tasks::WithCancellation(std::move(limited), lifetime);
        co_await bounded;
    } catch (const core::TimeoutException&) {
        if (lifetime.IsCancellationRequested()) throw core::OperationCanceledException();
        core::Log::Error(
            fmt::format("{}{} did not end within {} s; going on without it.", kTag, step, limit));
    } catch (...) {
        if (lifetime.IsCancellationRequested()) throw core::OperationCanceledException();
        LogFailure(step, std::current_exception());
    }
}

// A step started and not awaited: its failure, whenever it comes, is logged.
core::Task<void> ObserveStep(std::string step, core::Task<void> task) {
    const auto outcome = co_await core::Tasks::Settle(std::move(task));
    if (outcome.Failed() && !outcome.Canceled()) LogFailure(step, outcome.Error());
}

void StartStep(const std::string& step, const std::function<core::Task<void>()>& start) {
    try {
        ObserveStep(step, start()).Forget();
    } catch (...) {
        LogFailure(step, std::current_exception());
    }
}

} // namespace

GameLoaderService::GameLoaderService(std::shared_ptr<IUserController> userController,
                                     std::shared_ptr<ILevelController> levelController,
                                     std::shared_ptr<IAuthenticationService> authenticationService,
                                     std::shared_ptr<CacheService> cacheService,
                                     std::shared_ptr<ILeagueRoom> leaderboardService,
                                     std::shared_ptr<foundation::DataService> dataService,
                                     std::shared_ptr<cloud::User> user,
                                     std::shared_ptr<ITimeController> timeController,
                                     std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : dataService_(std::move(dataService)), userController_(std::move(userController)),
      authenticationService_(std::move(authenticationService)), cacheService_(std::move(cacheService)),
      levelController_(std::move(levelController)), leaderboardService_(std::move(leaderboardService)),
      timeController_(std::move(timeController)), configs_(std::move(configs)), user_(std::move(user)) {}

GameLoaderService::~GameLoaderService() {
    EndLifetime();
}

bool GameLoaderService::LeaderboardActive() const {
    return configs_ ? configs_->Data()->LeaderboardActive()
                    : foundation::StandardSetupConfigData{}.LeaderboardActive();
}

std::string GameLoaderService::LevelFetchKey() const {
    return configs_ ? configs_->Data()->LevelFetchKey()
                    : foundation::StandardSetupConfigData{}.LevelFetchKey();
}

std::string GameLoaderService::GetUserId(const std::optional<std::string>& authId) {
    if (authId && !authId->empty()) return *authId;
    user_->isAuthenticated = false;
    if (dataService_->LocalUserIDCreated()) return dataService_->LocalUserID();
    std::string id = services::crypto::NewGuid();
    dataService_->SetLocalUserID(id);
    dataService_->SetLocalUserIDCreated(true);
    return id;
}

core::Task<void> GameLoaderService::LoadGame() {
    // Held by the coroutine itself: still readable after the loader is gone.
    const core::CancellationToken lifetime = LifetimeToken();
    // 1. No hand-over of the guest profile while the sequence runs.
    RunStep("turning off the profile hand-over",
            [this] { authenticationService_->SetSetUserDataOnLogin(false); });

    // 2. An identity: the current Firebase user, else a new anonymous one.
    bool signedIn = false;
    RunStep("reading the current user", [this, &signedIn] {
        const auto current = authenticationService_->GetUser();
        if (!current || current->Id().empty()) return;
        signedIn = true;
        core::Log::Info(std::string(kTag) + "User already logged in with Id: " + current->Id() + ".");
    });
    if (!signedIn) {
        std::function<core::Task<void>()> signIn = [this] { return SignInAnonymously(); };
        auto step = AwaitStep<void>("the anonymous sign-in", std::move(signIn),
                                    kSignInLimitSeconds + kProfileWriteLimitSeconds, lifetime);
        co_await step;
    }

    // 3. and 4. The id the profile lives under.
    std::optional<std::string> authId;
    RunStep("reading the signed-in user", [this, &authId] {
        if (const auto current = authenticationService_->GetUser()) authId = current->Id();
    });
    const bool isAuthenticated = authId && !authId->empty();
    std::string userId;
    RunStep("choosing the profile id", [this, &authId, &userId] { userId = GetUserId(authId); });

    // 5. The profile: server first (3 s), then this device's copy; a guest's from the local copy.
    if (!userId.empty()) {
        std::function<core::Task<void>()> fetch = [this, userId, isAuthenticated] {
            return userController_->FetchUserData(userId, isAuthenticated);
        };
        auto step = AwaitStep<void>("the profile read", std::move(fetch), kProfileReadLimitSeconds,
                                    lifetime);
        co_await step;
    }

    // 6. The backend clock (at most 5 s); the value is not needed here, only that it is known.
    {
        std::function<core::Task<std::shared_ptr<foundation::ServerTime>>()> clock = [this] {
            return timeController_->GetServerTime();
        };
        auto step = AwaitStep<std::shared_ptr<foundation::ServerTime>>("the server time", std::move(clock),
                                                                       kServerTimeLimitSeconds, lifetime);
        co_await step;
    }

    // 7. to 9. The league flag and the room go on alongside the rest; nothing waits for them.
    const bool leaderboardActive = LeaderboardActive();
    StartStep("the league flag write",
              [this, leaderboardActive] { return userController_->SetLeagueActive(leaderboardActive); });
    RunStep("setting the league user", [this, &authId, isAuthenticated] {
        // A guest is nobody to the league services: no id, not the guest id.
        leaderboardService_->SetCurrentUser(isAuthenticated ? authId : std::nullopt, user_->Nick());
    });
    StartStep("the league room set-up", [this] {
        return leaderboardService_->SetLeagueAndRoom(std::to_string(user_->League()), user_->Room());
    });

    // 10. The persistent cache folder.
    RunStep("creating the cache folder", [this] { cacheService_->CheckCreateCacheDirectory(); });

    // 11. The level set (5 s on the server read, then the cache; retries go on in the background).
    {
        std::function<core::Task<std::shared_ptr<LevelSet>>()> levels = [this] {
            return levelController_->FetchLevelData(LevelFetchKey(), false);
        };
        auto step = AwaitStep<std::shared_ptr<LevelSet>>("the level-set read", std::move(levels),
                                                         kLevelSetLimitSeconds, lifetime);
        co_await step;
    }

    // 12. A guest's profile goes over to the account of a later Google or Facebook sign-in.
    if (!isAuthenticated)
        RunStep("turning on the profile hand-over",
                [this] { authenticationService_->SetSetUserDataOnLogin(true); });
}

core::Task<void> GameLoaderService::SignInAnonymously() {
    const core::CancellationToken lifetime = LifetimeToken();
    try {
        auto provider = authenticationService_->GetAuthenticationProvider<AnonymousAuthenticator>();
        if (!provider) throw std::runtime_error("no anonymous sign-in provider is registered");
        {
            auto signIn = authenticationService_->SignIn(provider);
            auto limited = core::Tasks::Timeout(std::move(signIn), kSignInLimitSeconds);
            co_await limited;
        }
        if (lifetime.IsCancellationRequested()) co_return;
        const auto result = authenticationService_->AuthenticatorUserResult();
        if (result && result->Success()) {
            const std::string id = result->Id();
            core::Log::Info(std::string(kTag) + "User logged in first time with Id: " + id + ".");
            try {
                auto save = SaveUserData(id);
                auto limited = core::Tasks::Timeout(std::move(save), kProfileWriteLimitSeconds);
                co_await limited;
            } catch (const core::TimeoutException&) {
                // The write goes on (and waits on the device if need be); start-up does not.
                core::Log::Error(
                    fmt::format("{}the new profile was not written within {} s; going on without "
                                "waiting for it.",
                                kTag, kProfileWriteLimitSeconds));
            }
        } else {
            core::Log::Info(std::string(kTag) + "Anonymous login failed, continuing as guest.");
        }
    } catch (...) {
        if (lifetime.IsCancellationRequested()) co_return;
        LogFailure("the anonymous sign-in", std::current_exception());
    }
}

core::Task<void> GameLoaderService::SaveUserData(std::string id) {
    if (!dataService_->IsLocalDataMigrated()) {
        dataService_->SetIsLocalDataMigrated(true);
        try {
            user_->SetDataFromLocalJSON();
        } catch (const ProfileValueError& e) {
            // The record has kept the broken copy aside; the new profile starts from the defaults.
            core::Log::Error(std::string(kTag) + "the guest copy could not be read: " + e.what());
        }
    }
    user_->SetLeagueActive(LeaderboardActive());
    user_->Id = id;
    if (user_->Nick().find("Player_") != std::string::npos) user_->SetNick(user_->DefaultNick());
    user_->SetRoom("-");
    auto save = userController_->SaveUserData(user_);
    co_await save;
}

} // namespace cloud
