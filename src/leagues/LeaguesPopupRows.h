#pragma once
// The rows of the leagues popup: every league from the highest tier down, within a tier by level,
// each with its name, level (shown as stars), best season reward and whether it is the player's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "leagues/League.h"

namespace leagues {

using LeagueTier = LeaderboardType;

struct LeaderboardsPopupCellData {
    LeagueTier LeaderboardType = LeagueTier::Bronze;
    std::string LeaderboardName;
    std::int32_t LeaderboardRank = 0;
    std::int32_t RewardAmount = 0;
    bool IsActive = false;
};

// A league without a rewards list pays 0 at best (logged), rather than ending the list.
std::vector<LeaderboardsPopupCellData> LeaderboardsPopupRows(const std::vector<League>& leagues,
                                                             std::int32_t playerLeague,
                                                             const std::function<std::string(const std::string&)>& localize);
// The player's row, else the last; none without rows.
std::optional<std::size_t> ActiveRowIndex(const std::vector<LeaderboardsPopupCellData>& rows);
// The one star shown for a level among `starCount` (none for 0 or below, the last for a level above).
std::optional<int> ActiveStar(int starCount, std::int32_t level);
// The name with the level after a blank when above 0.
std::string RowName(const LeaderboardsPopupCellData& row);

} // namespace leagues
