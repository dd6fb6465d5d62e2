#pragma once
// Names shared by the profile and content code: collections, document keys of the profile and the
// key each currency is stored under.
#include <string>
#include <string_view>

#include "foundation/config/CurrencyID.h"

namespace cloud {

struct Constants {
    static constexpr std::string_view UsersCollection = "users";
    // The statistics of each profile that every player may read, published by the server.
    static constexpr std::string_view PublicProfilesCollection = "publicProfiles";
    static constexpr std::string_view LevelsCollection = "levels";
    static constexpr std::string_view DailyCollection = "Daily";
    static constexpr std::string_view LevelsCacheKey = "leveldata";
    static constexpr std::string_view DailyMainServerKey = "main";
    static constexpr std::string_view StoreItemMainServerKey = "main";

    // Profile document keys.
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view LastDailyPlayed = "LastDailyPlayed";
    static constexpr std::string_view CurrentLevelIndex = "CurrentLevelIndex";
    static constexpr std::string_view Gem = "Gem";
    static constexpr std::string_view Cup = "Cup";
    static constexpr std::string_view Hint = "Hint";
    static constexpr std::string_view PiggyBank = "PiggyBank";
    static constexpr std::string_view League = "league";
    static constexpr std::string_view Room = "room";
    static constexpr std::string_view OldLeague = "oldLeague";
    static constexpr std::string_view LastRank = "lastRank";
    static constexpr std::string_view LeagueReward = "leagueReward";
    static constexpr std::string_view LeagueActive = "leagueActive";
    static constexpr std::string_view StarterPackPurchased = "StarterPackPurchased";
    static constexpr std::string_view FacebookId = "FacebookId";
    static constexpr std::string_view MaxWinStreak = "MaxWinStreak";
    static constexpr std::string_view CurrentWinStreak = "CurrentWinStreak";
    static constexpr std::string_view WinCount = "WinCount";
    static constexpr std::string_view LoseCount = "LoseCount";
    static constexpr std::string_view DailyPlayData = "DailyPlayData";
    static constexpr std::string_view Nick = "nick";
    static constexpr std::string_view DailyProgress = "DailyProgress";
    static constexpr std::string_view DailyTrophies = "DailyTrophies";
    static constexpr std::string_view GuessOrder = "GuessOrder";
    static constexpr std::string_view LoggedInWithProvider = "LoggedInWithProvider";
    static constexpr std::string_view FirstShareCompleted = "FirstShareCompleted";
    static constexpr std::string_view FailStreak = "FailStreak";
    static constexpr std::string_view TargetFreeGemDate = "TargetFreeGemDate";
    static constexpr std::string_view Avatars = "Avatars";
    static constexpr std::string_view CurrentAvatar = "CurrentAvatar";
    static constexpr std::string_view Hammer = "Hammer";
    static constexpr std::string_view Arrow = "Arrow";
    static constexpr std::string_view Target = "Target";
    static constexpr std::string_view Skip = "Skip";
    static constexpr std::string_view StarChest = "StarChest";
    static constexpr std::string_view LevelChest = "LevelChest";
    static constexpr std::string_view StarChestOpenCount = "StarChestOpen";
    static constexpr std::string_view LevelChestOpenCount = "LevelChestOpen";
    static constexpr std::string_view CloudMessagingToken = "CloudMessagingToken";
    static constexpr std::string_view LastUpdateTime = "LastUpdateTime";

    // The document key of a currency: "Gem" for the gem id and for any value outside the list.
    static std::string GetKeyFromEnumCurrency(foundation::CurrencyID currencyID);
    // The realtime database of the leagues; a setting, empty until the leagues set it.
    static std::string& DatabaseV2();
};

} // namespace cloud
