/*
 * Turns the leagues into sorted display rows and answers small questions about them: which row to
 * scroll to, which star to light and how a name reads. Nothing here touches the screen, and
 * translation comes in as a function.
 */
#include "leagues/LeaguesPopupRows.h"

#include <algorithm>
#include <cctype>

#include "core/log/Log.h"

namespace leagues {

std::vector<LeaderboardsPopupCellData> LeaderboardsPopupRows(const std::vector<League>& leagues,
                                                             std::int32_t playerLeague,
                                                             const std::function<std::string(const std::string&)>& localize) {
    std::vector<LeaderboardsPopupCellData> rows;
    // Walked backwards; as the sort below is stable, leagues equal in tier and level stay in
    // reverse input order.
    for (auto it = leagues.rbegin(); it != leagues.rend(); ++it) {
        LeaderboardsPopupCellData row;
        row.LeaderboardType = LeaderboardTypeOf(it->id);
        std::string title = it->title;
        // The lower-case title is the translation key. The cast matters because std::tolower is
        // undefined for negative char values.
        for (auto& c : title)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        row.LeaderboardName = localize(title);
        row.LeaderboardRank = it->level;
        if (it->hasRewards) {
            row.RewardAmount = it->LargestReward();
        } else {
            core::Log::Warning("LeaguesPopup: league " + std::to_string(it->id) + " has no rewards; it shows 0");
        }
        row.IsActive = playerLeague == it->id;
        rows.push_back(std::move(row));
    }
    // Higher tiers come first, but levels rise within a tier: level 1 stands above level 2.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.LeaderboardType != b.LeaderboardType) return a.LeaderboardType > b.LeaderboardType;
        return a.LeaderboardRank < b.LeaderboardRank;
    });
    return rows;
}

std::optional<std::size_t> ActiveRowIndex(const std::vector<LeaderboardsPopupCellData>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsActive) return i;
    if (rows.empty()) return std::nullopt;
    return rows.size() - 1;
}

std::optional<int> ActiveStar(int starCount, std::int32_t level) {
    if (level <= 0 || starCount <= 0) return std::nullopt;
    // With 3 stars, level 1 gives index 0 and level 5 is capped to index 2.
    return std::min(starCount, static_cast<int>(level)) - 1;
}

std::string RowName(const LeaderboardsPopupCellData& row) {
    return row.LeaderboardRank > 0 ? row.LeaderboardName + " " + std::to_string(row.LeaderboardRank)
                                   : row.LeaderboardName;
}

} // namespace leagues
