#pragma once
// Another player's league statistics, read from their profile document map. Only these keys are
// taken from it; a null map gives an unsuccessful result.
#include <cstdint>

#include "cloud/profile/DocumentValues.h"
#include "core/json/Json.h"

namespace cloud {

class LeagueUserDetails {
public:
    // Unsuccessful: no document.
    LeagueUserDetails() = default;
    // `map` null: no document.
    explicit LeagueUserDetails(const core::Json* map);

    bool success = false;
    std::int32_t league = -1;
    std::int32_t lastRank = 0;
    std::int32_t MaxWinStreak = 0;
    std::int32_t CurrentWinStreak = 0;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    DocumentMap<std::int32_t> DailyPlayData;
    DocumentMap<std::int32_t> DailyTrophies;
    DocumentMap<std::int32_t> GuessOrder;
};

} // namespace cloud
