#include "leagues/ILeaderboardService.h"

namespace leagues {

core::Task<void> LeaderboardService::SetLeagueAndRoom(std::string league, std::string room) {
    league_ = std::move(league);
    room_ = std::move(room);
    co_return;
}

} // namespace leagues
