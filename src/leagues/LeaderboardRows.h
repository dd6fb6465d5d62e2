#pragma once
// The rows of the leaderboard list: one per player of the room in place order with the season reward
// of the place, and two empty separator rows, under the promotion zone and above the demotion zone.
#include <cstdint>
#include <string>
#include <vector>

#include "leagues/ILeaderboardService.h"
#include "leagues/League.h"

namespace leagues {

struct LeaderboardCellData {
    std::string Id; // empty for a separator row
    std::int32_t Rank = 0;
    std::string PlayerName;
    std::int64_t Score = 0;
    std::int32_t Reward = 0;
    std::int32_t PlayedGame = 0;
    std::int32_t CurrentWinStreak = 0;
    bool IsOnline = false;
    std::string avatarId;

    bool IsSeparator() const { return Id.empty() && Rank == 0; }
};

class LeaderboardRows {
public:
    std::vector<LeaderboardCellData> Data;
    std::int32_t PromotionCellViewIndex = 5;
    std::int32_t DemotionCellViewIndex = 45;
    bool HasPromotionCell = false;
    bool HasDemotionCell = false;

    // The separator places for a room of that many players, then the rows.
    void Build(const LeaderboardRoom& players, const League& league);
    void AddToData(const LeaderboardRoom& players, const League& league);
    void ClearData() { Data.clear(); }
    // The index of the first row with that rank; 0 when none.
    std::size_t IndexOfRank(std::int32_t rank) const;
};

// "{ends-in} {d}{days-d} {h}{hour-h} {m}{minute-m}" with the day and hour parts empty when zero.
template <typename Localize>
std::string SeasonCountdownText(std::int64_t secondsLeft, const Localize& localize) {
    const std::int64_t days = secondsLeft / 86400;
    const std::int64_t hours = secondsLeft / 3600 % 24;
    const std::int64_t minutes = secondsLeft / 60 % 60;
    const std::string d = std::to_string(days), h = std::to_string(hours), m = std::to_string(minutes);
    return localize("ends-in") + " " + (d == "0" ? "" : d) + (d == "0" ? "" : localize("days-d")) + " " +
           (h == "0" ? "" : h) + (h == "0" ? "" : localize("hour-h")) + " " + m + localize("minute-m");
}

// The name as a row shows it: the first `maxLength` characters and "..." when longer.
std::string ShortName(const std::string& name, std::size_t maxLength);

} // namespace leagues
