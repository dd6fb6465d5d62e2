#pragma once
// The start-up sequence before the first game scene: the player's identity (a guest id here, as no
// sign-in provider exists), the profile, the backend clock, the league room, the cache folder and
// the level set. It never fails: an error is logged and the sequence ends early.
#include <memory>

#include "cloud/FileCache.h"
#include "cloud/FirebaseAuthenticationService.h"
#include "cloud/IGameLoader.h"
#include "cloud/ILevelController.h"
#include "cloud/IPlayerFlags.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/Inject.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "leagues/ILeaderboardService.h"

namespace cloud {

class GameLoaderService final : public IGameLoader {
public:
    using Inject = core::Deps<IUserController, ILevelController, FirebaseAuthenticationService, CacheService,
                              leagues::ILeaderboardService, core::Optional<IPlayerFlags>, cloud::User,
                              ITimeController, core::Optional<foundation::StandardSetupConfigs>>;
    GameLoaderService(std::shared_ptr<IUserController> userController,
                      std::shared_ptr<ILevelController> levelController,
                      std::shared_ptr<FirebaseAuthenticationService> authenticationService,
                      std::shared_ptr<CacheService> cacheService,
                      std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                      std::shared_ptr<IPlayerFlags> playerFlags, std::shared_ptr<cloud::User> user,
                      std::shared_ptr<ITimeController> timeController,
                      std::shared_ptr<foundation::StandardSetupConfigs> configs);

    core::Task<void> LoadGame() override;
    // The id the profile is stored under: the signed-in id, else the guest id (made once).
    std::string GetUserId(const std::string& authId);

private:
    core::Task<void> LoadGameSteps();

    std::shared_ptr<IUserController> userController_;
    std::shared_ptr<ILevelController> levelController_;
    std::shared_ptr<FirebaseAuthenticationService> authenticationService_;
    std::shared_ptr<CacheService> cacheService_;
    std::shared_ptr<leagues::ILeaderboardService> leaderboardService_;
    std::shared_ptr<IPlayerFlags> playerFlags_;
    std::shared_ptr<cloud::User> user_;
    std::shared_ptr<ITimeController> timeController_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

} // namespace cloud
