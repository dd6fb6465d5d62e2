#pragma once
// The player profile: identity, nickname, league state, play statistics, the daily maps, avatars and
// the currency records. It is the in-memory form of the player's document "users/{Id}" and of a
// guest's local copy (the data service's LocalUserData, written at once and atomically).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/profile/DocumentValues.h"
#include "cloud/profile/PackedDateTime.h"
#include "cloud/profile/ServerLocalKeyPair.h"
#include "cloud/profile/UserCurrency.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/json/Json.h"

namespace foundation {
class DataService;
class SaveService;
} // namespace foundation
namespace services::firebase {
class DocumentSnapshot;
}

namespace cloud {

class User : public core::IInitializable {
public:
    using Inject =
        core::Deps<core::Optional<foundation::SaveService>, core::Optional<foundation::DataService>>;
    User();
    User(std::shared_ptr<foundation::SaveService> saveService,
         std::shared_ptr<foundation::DataService> dataService);
    ~User() override = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Every real change of a currency amount rewrites the guest copy.
    void Initialize() override;

    // ---- fields, as the screens read them
    std::vector<ServerLocalKeyPair> serverLocalKeyPairs;
    std::string Id;
    bool isAuthenticated = false;
    std::string lastDailyPlayed;
    std::string facebookId;
    std::int32_t currentLevelIndex = 0;
    std::string nick;
    std::int32_t league = -1;
    std::int32_t oldLeague = -1;
    std::int32_t lastRank = 0;
    std::int32_t leagueReward = 0;
    bool leagueActive = false;
    std::string room = "-";
    std::int32_t maxWinStreak = 0;
    std::int32_t currentWinStreak = 0;
    std::int32_t winCount = 0;
    std::int32_t loseCount = 0;
    bool starterPackPurchased = false;
    // Month key ("yyyy/MM/01") -> bit (day - 1) set for each daily puzzle won.
    DocumentMap<std::int32_t> dailyProgress;
    // Month key -> trophies earned.
    DocumentMap<std::int32_t> dailyTrophies;
    // Day ("MM/dd/yyyy") -> default levels finished that day, newest first.
    DocumentMap<std::int32_t> dailyPlayData;
    std::int32_t failStreak = 0;
    bool loggedInWithProvider = false;
    bool firstShareCompleted = false;
    // Row of the winning guess (from 0, as text) -> wins on that row.
    DocumentMap<std::int32_t> guessOrder;
    std::int64_t targetFreeGemDate = 0;
    std::optional<std::string> cloudMessagingToken;
    std::string currentAvatar = "-";
    DocumentMap<bool> avatars;
    std::int32_t starChestOpenCount = 0;
    std::int32_t levelChestOpenCount = 0;

    std::shared_ptr<foundation::SaveService> saveService;
    std::shared_ptr<foundation::DataService> dataService;
    std::shared_ptr<UserCurrency> HintCurrency;
    std::shared_ptr<UserCurrency> GemScriptable;
    std::shared_ptr<UserCurrency> PiggyScriptable;
    std::shared_ptr<UserCurrency> CupCurrency;
    std::shared_ptr<UserCurrency> HammerCurrency;
    std::shared_ptr<UserCurrency> ArrowCurrency;
    std::shared_ptr<UserCurrency> TargetCurrency;
    std::shared_ptr<UserCurrency> SkipCurrency;
    std::shared_ptr<UserCurrency> StarChestCurrency;
    std::shared_ptr<UserCurrency> LevelChestCurrency;
    // The ten records, in the order above.
    std::vector<std::shared_ptr<UserCurrency>> Currencies() const;
    // The record of a currency id; null for none.
    std::shared_ptr<UserCurrency> CurrencyOf(foundation::CurrencyID id) const;

    // ---- properties; setters marked (saves) rewrite the guest copy
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    void SetCurrentLevelIndex(std::int32_t value); // saves when changed
    const std::string& Nick() const { return nick; }
    void SetNick(std::string value); // saves when changed
    std::int32_t League() const { return league; }
    void SetLeague(std::int32_t value); // saves when changed
    std::int32_t OldLeague() const { return oldLeague; }
    void SetOldLeague(std::int32_t value); // saves when changed
    std::int32_t LastRank() const { return lastRank; }
    void SetLastRank(std::int32_t value); // saves when changed
    std::int32_t LeagueReward() const { return leagueReward; }
    void SetLeagueReward(std::int32_t value); // saves when changed
    bool LeagueActive() const { return leagueActive; }
    void SetLeagueActive(bool value); // saves when changed
    const std::string& Room() const { return room; }
    void SetRoom(std::string value); // saves when changed
    std::int32_t MaxWinStreak() const { return maxWinStreak; }
    void SetMaxWinStreak(std::int32_t value); // saves when changed
    std::int32_t CurrentWinStreak() const { return currentWinStreak; }
    void SetCurrentWinStreak(std::int32_t value); // saves when changed
    std::int32_t WinCount() const { return winCount; }
    void SetWinCount(std::int32_t value); // saves when changed
    std::int32_t LoseCount() const { return loseCount; }
    void SetLoseCount(std::int32_t value); // saves when changed
    bool StarterPackPurchased() const { return starterPackPurchased; }
    void SetStarterPackPurchased(bool value); // saves when changed
    const DocumentMap<std::int32_t>& DailyProgress() const { return dailyProgress; }
    void SetDailyProgress(DocumentMap<std::int32_t> value); // saves when changed
    const DocumentMap<std::int32_t>& DailyTrophies() const { return dailyTrophies; }
    void SetDailyTrophies(DocumentMap<std::int32_t> value); // saves when changed

    const std::string& LastDailyPlayed() const { return lastDailyPlayed; }
    void SetLastDailyPlayed(std::string value); // saves
    const std::string& FacebookId() const { return facebookId; }
    void SetFacebookId(std::string value); // saves
    const DocumentMap<std::int32_t>& DailyPlayData() const { return dailyPlayData; }
    void SetDailyPlayData(DocumentMap<std::int32_t> value); // saves
    std::int32_t FailStreak() const { return failStreak; }
    void SetFailStreak(std::int32_t value); // saves
    bool LoggedInWithProvider() const { return loggedInWithProvider; }
    void SetLoggedInWithProvider(bool value); // saves
    bool FirstShareCompleted() const { return firstShareCompleted; }
    void SetFirstShareCompleted(bool value); // saves
    const DocumentMap<std::int32_t>& GuessOrder() const { return guessOrder; }
    void SetGuessOrder(DocumentMap<std::int32_t> value); // saves
    PackedDateTime TargetFreeGemDate() const { return PackedDateTime::FromBinary(targetFreeGemDate); }
    void SetTargetFreeGemDate(PackedDateTime value); // saves
    std::int32_t StarChestOpenCount() const { return starChestOpenCount; }
    void SetStarChestOpenCount(std::int32_t value); // saves
    std::int32_t LevelChestOpenCount() const { return levelChestOpenCount; }
    void SetLevelChestOpenCount(std::int32_t value); // saves

    const std::optional<std::string>& CloudMessagingToken() const { return cloudMessagingToken; }
    void SetCloudMessagingToken(std::optional<std::string> value) { cloudMessagingToken = std::move(value); }
    const std::string& CurrentAvatar() const { return currentAvatar; }
    void SetCurrentAvatar(std::string value) { currentAvatar = std::move(value); }
    const DocumentMap<bool>& Avatars() const { return avatars; }
    void SetAvatars(DocumentMap<bool> value) { avatars = std::move(value); }

    // "Player_" and the first 4 characters of Id; empty for a shorter id.
    std::string DefaultNick() const;

    // ---- reading and writing the document form
    // A new profile for `id` (at least 4 characters).
    void SetData(const std::string& id);
    // A document map whose "id" entry names the profile.
    void SetData(const core::Json& map, bool isAuthenticated);
    // A document map of the profile `key`. A value that cannot be read is logged and its field kept.
    void SetData(const std::string& key, const core::Json* map, bool isAuthenticated);
    // The document, keys in their fixed order.
    core::Json ToDictionary() const;
    // A dump for the log, one line per document key.
    std::string ToString() const;

    // Reads the guest copy; an empty copy changes nothing. A copy that is not a JSON object is kept
    // aside (LocalUserData.Broken) and throws ProfileValueError.
    void SetDataFromLocalJSON();
    // Writes the guest copy (nothing while signed in); the save file is written at once.
    void SaveLocalUserData();
    // The keys an older document lacks, with the values to add.
    core::Json CheckDiffrences(const services::firebase::DocumentSnapshot& snapshot) const;

    // Groups several saving changes into one write of the guest copy.
    class SaveBatch {
    public:
        explicit SaveBatch(User& user);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        User& user_;
    };

    static constexpr const char* BrokenLocalDataKey = "Korvel.DataService.LocalUserData.Broken";

private:
    void BuildKeyPairs();
    void ReadKey(const core::Json& map, std::string_view key,
                 const std::function<void(const core::Json&)>& read);

    int batchDepth_ = 0;
    bool batchPending_ = false;
    core::Subscriptions currencyUpdates_; // every currency's updates save the profile while the user lives
};

} // namespace cloud
