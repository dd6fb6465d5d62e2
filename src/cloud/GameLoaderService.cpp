#include "cloud/GameLoaderService.h"

#include <exception>

#include "cloud/FileCache.h"
#include "cloud/FirebaseAuthenticationService.h"
#include "cloud/ILevelController.h"
#include "cloud/IPlayerFlags.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/log/Log.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "leagues/ILeaderboardService.h"
#include "services/crypto/Crypto.h"

namespace cloud {

GameLoaderService::GameLoaderService(std::shared_ptr<IUserController> userController,
                                     std::shared_ptr<ILevelController> levelController,
                                     std::shared_ptr<FirebaseAuthenticationService> authenticationService,
                                     std::shared_ptr<CacheService> cacheService,
                                     std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                                     std::shared_ptr<IPlayerFlags> playerFlags,
                                     std::shared_ptr<cloud::User> user,
                                     std::shared_ptr<ITimeController> timeController,
                                     std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : userController_(std::move(userController)), levelController_(std::move(levelController)),
      authenticationService_(std::move(authenticationService)), cacheService_(std::move(cacheService)),
      leaderboardService_(std::move(leaderboardService)),
      playerFlags_(playerFlags ? std::move(playerFlags) : std::make_shared<MemoryPlayerFlags>()),
      user_(std::move(user)), timeController_(std::move(timeController)), configs_(std::move(configs)) {}

std::string GameLoaderService::GetUserId(const std::string& authId) {
    if (!authId.empty()) return authId;
    user_->isAuthenticated = false;
    if (playerFlags_->LocalUserIDCreated()) return playerFlags_->LocalUserID();
    std::string id = services::crypto::NewGuid();
    playerFlags_->SetLocalUserID(id);
    playerFlags_->SetLocalUserIDCreated(true);
    return id;
}

core::Task<void> GameLoaderService::LoadGame() {
    try {
        co_await LoadGameSteps();
    } catch (const std::exception& e) {
        core::Log::ErrorF("GameLoaderService: the start-up load failed: {}", e.what());
    }
}

core::Task<void> GameLoaderService::LoadGameSteps() {
    authenticationService_->SetSetUserDataOnLogin(false);
    const std::string authId = authenticationService_->CurrentUserId().value_or(std::string());
    if (!authId.empty())
        core::Log::Info("GameLoaderService: User already logged in with Id: " + authId + ".");
    else
        core::Log::Info("GameLoaderService: Anonymous login failed, continuing as guest.");
    const bool isAuthenticated = !authId.empty();
    const std::string userId = GetUserId(authId);

    co_await userController_->FetchUserData(userId, isAuthenticated);
    auto time = timeController_->GetServerTime();
    co_await time;

    leaderboardService_->SetCurrentUser(isAuthenticated ? std::optional<std::string>(authId) : std::nullopt,
                                        user_->Nick);
    auto room = leaderboardService_->SetLeagueAndRoom(std::to_string(user_->League), user_->Room);
    (void)room;
    cacheService_->CheckCreateCacheDirectory();

    const std::string key = configs_ ? configs_->Data()->LevelFetchKey() : std::string("main");
    auto levels = levelController_->FetchLevelData(key, false);
    co_await levels;

    if (!isAuthenticated) authenticationService_->SetSetUserDataOnLogin(true);
}

} // namespace cloud
