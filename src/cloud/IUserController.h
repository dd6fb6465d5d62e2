#pragma once
// The player profile as the rest of the game reads and changes it. Every change is made to the local
// record at once; the cloud document follows as a merge of the changed keys only, stamped
// "LastUpdateTime". The tasks never fail: callers start them and need not wait.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cloud/content/StoreItem.h"
#include "cloud/profile/LeagueUserDetails.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/config/CurrencyID.h"

namespace cloud {

class User;

class IUserController {
public:
    virtual ~IUserController() = default;

    virtual bool IsNewUser() const = 0;
    // The nickname is still "Player_" and the first 4 characters of the id.
    virtual bool IsUsingDefaultNick() const = 0;
    // The player data's fail streak (not the record's field).
    virtual std::int32_t FailStreak() const = 0;
    virtual std::int32_t OldLeague() const = 0;
    virtual std::int32_t League() const = 0;
    virtual std::int32_t TotalGameCount() const = 0;
    // Wins in percent of all default levels played; 0 with none.
    virtual float WinPercentage() const = 0;
    virtual std::shared_ptr<cloud::User> User() const = 0;

    // Reads the profile: a signed-in one from the server (3 s), else this device's copy of it; a
    // guest's from the local copy. Anything unreadable leaves the defaults for the id.
    virtual core::Task<void> FetchUserData(std::string userId, bool isAuthenticated,
                                           core::CancellationToken cancellation = {}) = 0;
    // Creates the document of a new profile when there is none.
    virtual core::Task<void> SaveUserData(std::shared_ptr<cloud::User> userToSave,
                                          core::CancellationToken cancellation = {}) = 0;
    // A won default level on row `guessStep` (from 0).
    virtual core::Task<void> OnDefaultLevelSuccess(int guessStep,
                                                   core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> OnDefaultLevelFail(core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetFacebookId(std::string facebookId,
                                           core::CancellationToken cancellation = {}) = 0;
    // The price-list item of that id from the "main" list; none when the list has no such item.
    virtual core::Task<std::optional<StoreItem>>
    PurchaseStoreItem(std::string storeItemId, core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetLeagueActive(bool active, core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> UpdateNickname(std::string nick, core::CancellationToken cancellation = {}) = 0;
    // Fetches again when `interval` seconds have passed since the base time (signed-in players only).
    virtual core::Task<void> SoftFetch(int interval, core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetOldData(std::string nick, std::int32_t win, std::int32_t lose,
                                        core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetOldData_V_1_9_7(DocumentMap<std::int32_t> guessOrder,
                                                core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetStarterPackPurchased(bool value,
                                                     core::CancellationToken cancellation = {}) = 0;
    // `value`: the signed change of the amount.
    virtual core::Task<void> ModifyCurrency(foundation::CurrencyID key, double value,
                                            core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> OnLoggedInWithProvider(core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> OnShare(core::CancellationToken cancellation = {}) = 0;
    // `targetDate`: a packed date-time value (a plain tick count is one).
    virtual core::Task<void> SetTargetFreeGemClaimDate(std::int64_t targetDate,
                                                       core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetDailyProgress(int year, int month, std::int32_t progress,
                                              core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetDailyTrophies(int year, int month, std::int32_t trophies,
                                              core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<void> SetCloudMessagingToken(std::string token) = 0;
    virtual core::Task<void> OnChestOpen(foundation::CurrencyID chestId) = 0;
    virtual core::Task<bool> OnAvatarPurchased(std::string id) = 0;
    virtual core::Task<bool> OnAvatarChanged(std::string id) = 0;
    // Hands the guest profile over to the account `id`; starts and returns at once.
    virtual void OnSignedIn(std::string id) = 0;
    virtual void SetIsNewUser(bool value) = 0;
    virtual void SetFailStreak(std::int32_t failStreak) = 0;
    virtual void SetOldLeague(std::int32_t oldLeague) = 0;
    virtual void SetLeague(std::int32_t league) = 0;
    // Deletes the signed-in player's own document; any other id is refused.
    virtual core::Task<void> DeleteUserData(std::string id) = 0;
    // Another player's league statistics (unsuccessful when unreadable).
    virtual core::Task<LeagueUserDetails> GetLeagueUserData(std::string id,
                                                            core::CancellationToken cancellation = {}) = 0;
};

} // namespace cloud
