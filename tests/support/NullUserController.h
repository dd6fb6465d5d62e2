/*
 * Answers the whole profile interface with fixed values and finished tasks, so code that needs a
 * controller runs without a backend or stored data. Nothing passed in is kept, and no call affects
 * what a later one returns. Because the tasks are already complete, awaiting code carries on
 * without waiting for a frame, and the cancellation tokens are never looked at.
 */
#pragma once
// A profile controller that changes nothing: tests derive from it and override what they watch.
#include <memory>

#include "cloud/IUserController.h"
#include "cloud/User.h"

namespace testsupport {

// The fixed values describe a player who has just arrived: new, with the default nickname, no
// games and no fail streak. A test overrides only the members it cares about.
class NullUserController : public cloud::IUserController {
public:
    bool IsNewUser() const override { return true; }
    bool IsUsingDefaultNick() const override { return true; }
    std::int32_t FailStreak() const override { return 0; }
    // Both leagues give -1 rather than 0, and since they are equal, code comparing old with
    // current sees no change.
    std::int32_t OldLeague() const override { return -1; }
    std::int32_t League() const override { return -1; }
    std::int32_t TotalGameCount() const override { return 0; }
    float WinPercentage() const override { return 0; }
    // There is no user object, even after FetchUserData completes; a test whose code reads the
    // user overrides this.
    std::shared_ptr<cloud::User> User() const override { return nullptr; }
    core::Task<void> FetchUserData(std::string, bool, core::CancellationToken) override { return Done(); }
    core::Task<void> SaveUserData(std::shared_ptr<cloud::User>, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> OnDefaultLevelSuccess(int, core::CancellationToken) override { return Done(); }
    core::Task<void> OnDefaultLevelFail(core::CancellationToken) override { return Done(); }
    core::Task<void> SetFacebookId(std::string, core::CancellationToken) override { return Done(); }
    // The empty optional means no item was bought, though the task itself completes normally
    // rather than failing.
    core::Task<std::optional<cloud::StoreItem>> PurchaseStoreItem(std::string,
                                                                  core::CancellationToken) override {
        return core::Tasks::FromResult(std::optional<cloud::StoreItem>());
    }
    core::Task<void> SetLeagueActive(bool, core::CancellationToken) override { return Done(); }
    core::Task<void> UpdateNickname(std::string, core::CancellationToken) override { return Done(); }
    core::Task<void> SoftFetch(int, core::CancellationToken) override { return Done(); }
    core::Task<void> SetOldData(std::string, std::int32_t, std::int32_t, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> SetOldData_V_1_9_7(cloud::DocumentMap<std::int32_t>, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> SetStarterPackPurchased(bool, core::CancellationToken) override { return Done(); }
    core::Task<void> ModifyCurrency(foundation::CurrencyID, double, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> OnLoggedInWithProvider(core::CancellationToken) override { return Done(); }
    core::Task<void> OnShare(core::CancellationToken) override { return Done(); }
    core::Task<void> SetTargetFreeGemClaimDate(std::int64_t, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> SetDailyProgress(int, int, std::int32_t, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> SetDailyTrophies(int, int, std::int32_t, core::CancellationToken) override {
        return Done();
    }
    core::Task<void> SetCloudMessagingToken(std::string) override { return Done(); }
    core::Task<void> OnChestOpen(foundation::CurrencyID) override { return Done(); }
    // Avatar calls complete with false, so code that acts on success needs an override returning
    // true.
    core::Task<bool> OnAvatarPurchased(std::string) override { return core::Tasks::FromResult(false); }
    core::Task<bool> OnAvatarChanged(std::string) override { return core::Tasks::FromResult(false); }
    void OnSignedIn(std::string) override {}
    // The setters here drop their value: after SetIsNewUser(false), IsNewUser still returns true.
    // A test that checks such a change overrides both the setter and the getter.
    void SetIsNewUser(bool) override {}
    void SetFailStreak(std::int32_t) override {}
    void SetOldLeague(std::int32_t) override {}
    void SetLeague(std::int32_t) override {}
    core::Task<void> DeleteUserData(std::string) override { return Done(); }
    // The details are built from a null pointer, so the caller gets an object, but one with no
    // user data behind it.
    core::Task<cloud::LeagueUserDetails> GetLeagueUserData(std::string, core::CancellationToken) override {
        return core::Tasks::FromResult(cloud::LeagueUserDetails(nullptr));
    }

protected:
    // Protected so that derived controllers can end their own overrides with it after recording a
    // call.
    static core::Task<void> Done() { return core::Tasks::CompletedTask(); }
};

} // namespace testsupport
