#pragma once
// Which look each league tier and each kind of leaderboard row takes: the header per tier, the row
// kinds (their height in the list and their colour) and the cup of a tier. The screens draw from
// code, so the records hold colours where an asset would hold views and sprites.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "leagues/League.h"

namespace leagues {

enum class CellViewType { Default = 0, First = 1, Second = 2, Third = 3, CurrentUser = 4, Promotion = 5, Demotion = 6 };

struct LeaderboardViewTemplate {
    LeaderboardType leaderboardType = LeaderboardType::Unranked;
    std::string leaderboardLocalizationId;
};

struct CellViewTemplate {
    CellViewType cellViewType = CellViewType::Default;
    float cellViewHeight = 0;
    engine::Color color; // the row's backdrop (the medal for the first three places)
};

struct LeaderboardDataTemplate {
    LeaderboardType leaderboardType = LeaderboardType::Unranked;
    engine::Color cupIcon;
};

class LeaderboardTemplate {
public:
    std::vector<LeaderboardViewTemplate> leaderboardViewTemplates;
    std::vector<CellViewTemplate> cellViewTemplates;
    std::vector<LeaderboardDataTemplate> dataTemplates;

    // The first record of the kind asked for, or none.
    const LeaderboardViewTemplate* GetLeaderboardViewTemplateByType(LeaderboardType type) const;
    const CellViewTemplate* GetCellViewTemplateByType(CellViewType type) const;
    // First, Second and Third for the places 1 to 3; Default for every other.
    const CellViewTemplate* GetCellViewTemplateByRank(std::int32_t rank) const;
    const LeaderboardDataTemplate* GetLeaderboardDataTemplate(LeaderboardType type) const;

    // The game's own records.
    static const LeaderboardTemplate& Standard();
};

} // namespace leagues
