#pragma once
// The profile kept on this device: one JSON file per user id under "profiles" in the data folder,
// replaced atomically on every change. A file that cannot be read is moved aside and logged, and the
// profile starts from its defaults. There is no cloud copy here.
#include <filesystem>
#include <memory>

#include "cloud/IPlayerFlags.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/Inject.h"

namespace cloud {

class UserController final : public IUserController {
public:
    using Inject = core::Deps<cloud::User, core::Optional<IPlayerFlags>>;
    UserController(std::shared_ptr<cloud::User> user, std::shared_ptr<IPlayerFlags> flags);

    std::shared_ptr<cloud::User> User() const override { return loaded_ ? user_ : nullptr; }
    bool IsNewUser() const override { return flags_->IsNewUser(); }
    void SetIsNewUser(bool value) override { flags_->SetIsNewUser(value); }
    std::int32_t FailStreak() const override { return flags_->FailStreak(); }
    void SetFailStreak(std::int32_t failStreak) override { flags_->SetFailStreak(failStreak); }

    core::Task<void> FetchUserData(std::string userId, bool isAuthenticated,
                                   core::CancellationToken cancellation = {}) override;
    core::Task<void> OnDefaultLevelSuccess(int guessStep, core::CancellationToken cancellation = {}) override;
    core::Task<void> OnDefaultLevelFail(core::CancellationToken cancellation = {}) override;
    core::Task<void> SetDailyProgress(int year, int month, std::int64_t progress,
                                      core::CancellationToken cancellation = {}) override;

    // The profile file of a user id; null for an id that cannot name a file.
    static std::optional<std::filesystem::path> ProfilePath(const std::string& userId);
    // Writes the profile to its file; false (and a log line) when it could not.
    bool StoreLocally();

private:
    void RenewDailyPlayData();

    std::shared_ptr<cloud::User> user_;
    std::shared_ptr<IPlayerFlags> flags_;
    bool loaded_ = false;
};

} // namespace cloud
