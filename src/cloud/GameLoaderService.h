#pragma once
// The start-up sequence before the first game scene: the player's identity (the current Firebase
// user, a new anonymous one, or a local guest id), the profile, the backend clock, the league room,
// the cache folder and the level set. It never fails, and no step holds up the ones after it: each
// is guarded on its own (a failure is logged and the next step runs), and each awaited step has a
// backstop limit a little past its service's own, so a service that never answers cannot keep the
// first scene away.
#include <memory>
#include <optional>
#include <string>

#include "foundation/scenes/IGameLoader.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace foundation {
class DataService;
class StandardSetupConfigs;
} // namespace foundation
namespace cloud {

class CacheService;
class IAuthenticationService;
class ILeagueRoom;
class ILevelController;
class ITimeController;
class IUserController;
class User;

class GameLoaderService final : public foundation::IGameLoader, public core::ServiceLifetime {
public:
    // Backstops, in seconds of game time. The services keep their own, shorter limits (sign-in,
    // profile server read 3 s, backend clock 5 s, level-set server read 5 s); these only catch a
    // service that stalls past them.
    static constexpr double kSignInLimitSeconds = 15.0;
    static constexpr double kProfileWriteLimitSeconds = 15.0;
    static constexpr double kProfileReadLimitSeconds = 5.0;
    static constexpr double kServerTimeLimitSeconds = 6.0;
    static constexpr double kLevelSetLimitSeconds = 6.0;

    using Inject = core::Deps<IUserController, ILevelController, IAuthenticationService, CacheService,
                              ILeagueRoom, foundation::DataService, cloud::User,
                              ITimeController, core::Optional<foundation::StandardSetupConfigs>>;
    GameLoaderService(std::shared_ptr<IUserController> userController,
                      std::shared_ptr<ILevelController> levelController,
                      std::shared_ptr<IAuthenticationService> authenticationService,
                      std::shared_ptr<CacheService> cacheService,
                      std::shared_ptr<ILeagueRoom> leaderboardService,
                      std::shared_ptr<foundation::DataService> dataService, std::shared_ptr<cloud::User> user,
                      std::shared_ptr<ITimeController> timeController,
                      std::shared_ptr<foundation::StandardSetupConfigs> configs);
    // Ends a sequence still running: it stops at its next wait instead of resuming on a freed loader.
    ~GameLoaderService() override;

    // The whole sequence; completes normally in every case, except that it ends cancelled when the
    // loader's lifetime ends first (its container disposes it or it goes away: the game is quitting).
    core::Task<void> LoadGame() override;
    // Signs in with the anonymous provider and creates the new user's profile document. Completes
    // normally in every case.
    core::Task<void> SignInAnonymously();
    // Prepares the profile for the new id (the guest copy taken over once) and hands it to the
    // profile controller, which writes it only when the server has none. Failures reach the caller.
    core::Task<void> SaveUserData(std::string id);
    // The id the profile is stored under: the signed-in id, else the guest id (made once).
    std::string GetUserId(const std::optional<std::string>& authId);

private:
    bool LeaderboardActive() const;
    std::string LevelFetchKey() const;

    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<IUserController> userController_;
    std::shared_ptr<IAuthenticationService> authenticationService_;
    std::shared_ptr<CacheService> cacheService_;
    std::shared_ptr<ILevelController> levelController_;
    std::shared_ptr<ILeagueRoom> leaderboardService_;
    std::shared_ptr<ITimeController> timeController_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<cloud::User> user_;
};

} // namespace cloud
