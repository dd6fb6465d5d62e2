#include "leagues/ILeaderboardService.h"

#include "core/log/Log.h"

namespace leagues {

core::Task<void> LeaderboardService::SetLeagueAndRoom(std::string league, std::string room) {
    league_ = std::move(league);
    room_ = std::move(room);
    co_return;
}

core::Task<bool> LeaderboardService::AddScore(std::int64_t score) {
    core::Log::Debug("LeaderboardService: no league room on this machine; a score of " + std::to_string(score) +
                     " is not added");
    co_return false;
}

} // namespace leagues
