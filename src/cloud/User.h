#pragma once
// The player profile: who the player is, how far they are, their streaks, daily progress and booster
// balances. Kept locally by the user controller; a signed-in profile would also live in the cloud.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"

namespace cloud {

// One balance of the profile.
struct UserCurrency {
    double Currency = 0;
};

class User {
public:
    std::string Id;
    bool isAuthenticated = false;
    std::string Nick;
    std::int32_t League = -1;
    std::string Room = "-";
    bool LeagueActive = false;

    std::int32_t currentLevelIndex = 0;
    std::int32_t failStreak = 0;
    std::int32_t currentWinStreak = 0;
    std::int32_t maxWinStreak = 0;
    std::int32_t winCount = 0;
    std::int32_t loseCount = 0;
    // Wins by the row they were won on, counted from 0.
    std::vector<std::int32_t> guessOrder;
    // The day of the last play, "yyyy/MM/dd".
    std::string lastPlayDate;
    // Month key (its first day, "yyyy/MM/dd") -> bit mask of the days played.
    std::map<std::string, std::int64_t> dailyProgress;

    UserCurrency HintCurrency;
    UserCurrency ArrowCurrency;
    UserCurrency HammerCurrency;
    UserCurrency TargetCurrency;
    UserCurrency SkipCurrency;

    // "Player_" and the first 4 characters of the id.
    std::string DefaultNick() const;
};

void ReadJson(const core::JsonReader& reader, UserCurrency& currency);
void ReadJson(const core::JsonReader& reader, User& user);
core::Json ToJson(const User& user);

} // namespace cloud
