#pragma once
// Erases the player: the profile document and the league room record first (while the account may
// still write them), then the account, then this device's save file and preferences. Each step must
// succeed before the next starts; a step that fails or takes longer than 3 seconds stops the
// erasure and is reported, and the local data is kept. After a full erasure the game starts again
// as a new player.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"

namespace cloud {
class IAuthenticationService;
class IUserController;
} // namespace cloud
namespace foundation {
class SaveService;
}
namespace leagues {
class ILeaderboardService;
}

namespace social {

class IGameRestarter;

enum class ErasureOutcome {
    Erased,
    NoUser,          // nobody is signed in: nothing left to erase
    SignInTooOld,    // the cloud asks for a fresh sign-in first
    Failed,          // a step failed; what was erased is logged
};

class AccountErasure {
public:
    static constexpr double StepTimeLimitSeconds = 3.0;
    static constexpr const char* SensitiveOperationText =
        "This operation is sensitive and requires recent authentication";

    using Inject = core::Deps<cloud::IAuthenticationService, cloud::IUserController,
                              core::Optional<leagues::ILeaderboardService>, foundation::SaveService,
                              core::Optional<IGameRestarter>>;
    AccountErasure(std::shared_ptr<cloud::IAuthenticationService> authentication,
                   std::shared_ptr<cloud::IUserController> userController,
                   std::shared_ptr<leagues::ILeaderboardService> leaderboard,
                   std::shared_ptr<foundation::SaveService> saveService, std::shared_ptr<IGameRestarter> restarter);

    // The cloud steps and the local data; the restart is RestartClean's.
    core::Task<ErasureOutcome> Erase();
    // Starts the game again; nothing of the erased player is written on the way.
    void RestartClean();

private:
    void DeleteLocalData();

    std::shared_ptr<cloud::IAuthenticationService> authentication_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<leagues::ILeaderboardService> leaderboard_;
    std::shared_ptr<foundation::SaveService> saveService_;
    std::shared_ptr<IGameRestarter> restarter_;
};

} // namespace social
