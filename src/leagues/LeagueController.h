#pragma once
// Reads "LeagueInfo" once (the definitions, ordered by id) and "LeaguesEndTime/<id>" once (the
// season end, kept for the controller's life), and keeps the last good end-time text in the
// preference "LeagueEndTime_<id>" for when the database cannot be reached.
#include <optional>
#include <vector>

#include "leagues/ILeagueController.h"

namespace leagues {

class LeagueController final : public ILeagueController {
public:
    static constexpr const char* LeagueInfoRef = "LeagueInfo";
    static constexpr const char* LeaguesEndTime = "LeaguesEndTime";

    LeagueController();

    core::Task<std::optional<core::UtcTime>> GetLeagueEndTime(std::int32_t leaderboardId,
                                                              core::CancellationToken cancellation = {}) override;
    core::Task<League> GetLeagueByID(std::int32_t leagueId, core::CancellationToken cancellation = {}) override;
    core::Task<std::vector<League>> GetLeagues(bool force, core::CancellationToken cancellation = {}) override;
    core::Task<bool> ChangeLeagueAndRoom(std::int32_t league, std::string room,
                                         core::CancellationToken cancellation = {}) override;

    // The long-past moment that stands for "no season end".
    static core::UtcTime NoEndTime();

private:
    std::vector<League> leagues_;
    std::optional<core::UtcTime> leagueEndTime_;
};

} // namespace leagues
