#pragma once
// The player profile as the game reads and changes it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace cloud {

class User;

class IUserController {
public:
    virtual ~IUserController() = default;

    // The profile; absent before it is loaded.
    virtual std::shared_ptr<cloud::User> User() const = 0;
    virtual bool IsNewUser() const = 0;
    virtual void SetIsNewUser(bool value) = 0;
    // The player data's fail streak.
    virtual std::int32_t FailStreak() const = 0;
    virtual void SetFailStreak(std::int32_t failStreak) = 0;

    // Loads the profile stored under `userId`; a missing or unreadable copy leaves the defaults.
    virtual core::Task<void> FetchUserData(std::string userId, bool isAuthenticated,
                                           core::CancellationToken cancellation = {}) = 0;
    // A won numbered level on row `guessStep` (from 0); the profile changes at once.
    virtual core::Task<void> OnDefaultLevelSuccess(int guessStep,
                                                   core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> OnDefaultLevelFail(core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetDailyProgress(int year, int month, std::int64_t progress,
                                              core::CancellationToken cancellation = {}) = 0;
};

} // namespace cloud
