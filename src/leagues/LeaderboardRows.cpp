/*
 * Turns a ranked room and its league definition into the flat list of rows the leaderboard shows,
 * and shortens names for it. Build fixes the two separator places first, because AddToData reads
 * them after it has filled and sorted the rows. The players must already carry their ranks;
 * nothing here computes them.
 */
#include "leagues/LeaderboardRows.h"

#include <algorithm>

#include "core/text/Utf16.h"

namespace leagues {

void LeaderboardRows::Build(const LeaderboardRoom& players, const League& league) {
    PromotionCellViewIndex = league.raisingUserCount;
    // The extra 1 makes up for the promotion separator inserted earlier: with 50 players, 10
    // rising and 5 falling, the separators go to 10 and 46, and index 46 is then the row of rank
    // 46.
    DemotionCellViewIndex = static_cast<std::int32_t>(players.size()) - league.fallingUserCount + 1;
    ClearData();
    AddToData(players, league);
}

void LeaderboardRows::AddToData(const LeaderboardRoom& players, const League& league) {
    const auto n = static_cast<std::int32_t>(players.size());
    for (const auto& player : players) {
        const std::int32_t rank = player->Rank();
        std::int32_t reward = 0;
        // No reward inside the demotion zone, even for a prized place; the lower bound keeps `rank
        // - 1` from going below 0 for an unranked player.
        if (rank >= 1 && rank <= n - league.fallingUserCount && league.hasRewards && rank <= League::prizedUserCount)
            reward = league.raisingUserRewards[static_cast<std::size_t>(rank - 1)];
        Data.push_back({player->UserId(), rank, player->Username(), player->Score(), reward, player->PlayedGame(),
                        player->CurrentWinStreak(), player->IsOnline(), player->AvatarId()});
    }
    // Sorting has to come before the insertions: separators have rank 0 and would move to the top.
    std::stable_sort(Data.begin(), Data.end(),
                     [](const LeaderboardCellData& a, const LeaderboardCellData& b) { return a.Rank < b.Rank; });
    HasPromotionCell = HasDemotionCell = false;
    if (PromotionCellViewIndex >= 0 && PromotionCellViewIndex < static_cast<std::int32_t>(Data.size())) {
        Data.insert(Data.begin() + PromotionCellViewIndex, LeaderboardCellData{});
        HasPromotionCell = true;
    }
    // With nobody falling the index lies past the last row, so no demotion separator is added.
    if (DemotionCellViewIndex >= 0 && DemotionCellViewIndex < static_cast<std::int32_t>(Data.size()) &&
        DemotionCellViewIndex > PromotionCellViewIndex) {
        Data.insert(Data.begin() + DemotionCellViewIndex, LeaderboardCellData{});
        HasDemotionCell = true;
    }
}

std::size_t LeaderboardRows::IndexOfRank(std::int32_t rank) const {
    for (std::size_t i = 0; i < Data.size(); ++i)
        if (!Data[i].IsSeparator() && Data[i].Rank == rank) return i;
    return 0;
}

std::string ShortName(const std::string& name, std::size_t maxLength) {
    // Counted in characters, not bytes: a name cut inside a letter would not render.
    const std::u16string wide = core::FromUtf8(name);
    if (wide.size() <= maxLength) return name;
    // The dots come on top of the limit: "Alexandria" with a limit of 8 becomes "Alexandr...", 11
    // characters.
    return core::ToUtf8(wide.substr(0, maxLength)) + "...";
}

} // namespace leagues
