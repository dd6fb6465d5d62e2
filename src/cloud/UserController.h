#pragma once
// The profile controller: reads the player's document "users/{id}" (or a guest's local copy) into the
// User record and sends each change as a merge of the changed keys. Cloud writes go out only for the
// signed-in Firebase user's own document; a guest's changes stay in the local copy. Writes are logged
// when they fail and never retried; nothing waits for them.
#include <cstdint>
#include <memory>
#include <string>

#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/content/IStoreController.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "foundation/data/DataService.h"

namespace services::firebase {
class DocumentReference;
}

namespace cloud {

class UserController final : public IUserController, public core::ServiceLifetime {
public:
    UserController();
    ~UserController() override;
    UserController(const UserController&) = delete;
    UserController& operator=(const UserController&) = delete;

    void Construct(std::shared_ptr<cloud::User> user, core::Optional<foundation::DataService> dataService,
                   core::Optional<IStoreController> storeController,
                   core::Optional<ITimeController> timeController);

    bool IsNewUser() const override;
    bool IsUsingDefaultNick() const override;
    std::int32_t FailStreak() const override;
    std::int32_t OldLeague() const override;
    std::int32_t League() const override;
    std::int32_t TotalGameCount() const override;
    float WinPercentage() const override;
    std::shared_ptr<cloud::User> User() const override { return _user; }

    core::Task<void> FetchUserData(std::string userId, bool isAuthenticated,
                                   core::CancellationToken cancellation = {}) override;
    core::Task<void> SaveUserData(std::shared_ptr<cloud::User> userToSave,
                                  core::CancellationToken cancellation = {}) override;
    core::Task<void> OnDefaultLevelSuccess(int guessStep, core::CancellationToken cancellation = {}) override;
    core::Task<void> OnDefaultLevelFail(core::CancellationToken cancellation = {}) override;
    core::Task<void> SetFacebookId(std::string facebookId,
                                   core::CancellationToken cancellation = {}) override;
    core::Task<std::optional<StoreItem>>
    PurchaseStoreItem(std::string storeItemId, core::CancellationToken cancellation = {}) override;
    core::Task<void> SetLeagueActive(bool active, core::CancellationToken cancellation = {}) override;
    core::Task<void> UpdateNickname(std::string nick, core::CancellationToken cancellation = {}) override;
    core::Task<void> SoftFetch(int interval, core::CancellationToken cancellation = {}) override;
    core::Task<void> SetOldData(std::string nick, std::int32_t win, std::int32_t lose,
                                core::CancellationToken cancellation = {}) override;
    core::Task<void> SetOldData_V_1_9_7(DocumentMap<std::int32_t> guessOrder,
                                        core::CancellationToken cancellation = {}) override;
    core::Task<void> SetStarterPackPurchased(bool value, core::CancellationToken cancellation = {}) override;
    core::Task<void> ModifyCurrency(foundation::CurrencyID key, double value,
                                    core::CancellationToken cancellation = {}) override;
    core::Task<void> OnLoggedInWithProvider(core::CancellationToken cancellation = {}) override;
    core::Task<void> OnShare(core::CancellationToken cancellation = {}) override;
    core::Task<void> SetTargetFreeGemClaimDate(std::int64_t targetDate,
                                               core::CancellationToken cancellation = {}) override;
    core::Task<void> SetDailyProgress(int year, int month, std::int32_t progress,
                                      core::CancellationToken cancellation = {}) override;
    core::Task<void> SetDailyTrophies(int year, int month, std::int32_t trophies,
                                      core::CancellationToken cancellation = {}) override;
    core::Task<void> SetCloudMessagingToken(std::string token) override;
    core::Task<void> OnChestOpen(foundation::CurrencyID chestId) override;
    core::Task<bool> OnAvatarPurchased(std::string id) override;
    core::Task<bool> OnAvatarChanged(std::string id) override;
    void OnSignedIn(std::string id) override;
    void SetIsNewUser(bool value) override;
    void SetFailStreak(std::int32_t failStreak) override;
    void SetOldLeague(std::int32_t oldLeague) override;
    void SetLeague(std::int32_t league) override;
    core::Task<void> DeleteUserData(std::string id) override;
    core::Task<LeagueUserDetails> GetLeagueUserData(std::string id,
                                                    core::CancellationToken cancellation = {}) override;

    std::int32_t GetGuessCount(int stepOrder) const;

    // Whether a cloud write for the document `id` may go out: only the signed-in Firebase user's own.
    static bool MayWriteDocument(const std::string& id);
    // The soft-fetch base time, in seconds of game time.
    std::int32_t lastSoftFetchTime = 42;

private:
    core::Task<void> HandOver(std::string id);
    // The record's day map after counting today; unchanged (with a report) when a key is not a day.
    DocumentMap<std::int32_t> CreateDailyPlayData();
    bool MayWrite(bool signInRequired) const;

    std::shared_ptr<cloud::User> _user;
    std::shared_ptr<foundation::DataService> _dataService;
    std::shared_ptr<IStoreController> _storeController;
    std::shared_ptr<ITimeController> _timeController;
    // False after a read fell back to the defaults: plain values that would overwrite the stored
    // maximum streak and day map are then held back.
    bool _profileKnown = true;
};

} // namespace cloud
