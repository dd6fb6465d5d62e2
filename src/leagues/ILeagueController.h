#pragma once
// The league definitions and the season's end, read once from the realtime database and kept. The
// game only reads them: the writers of the definitions and the season end live in tools/ and the
// local league server, and the database refuses them to clients.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "core/time/Clock.h"
#include "leagues/League.h"

namespace leagues {

class ILeagueController {
public:
    virtual ~ILeagueController() = default;
    // The season end (one time serves every id); a moment in 1900 when none is known.
    virtual core::Task<std::optional<core::UtcTime>> GetLeagueEndTime(std::int32_t leaderboardId,
                                                                      core::CancellationToken cancellation = {}) = 0;
    // The definition at position `leagueId` of the list ordered by id; the empty one when out of range.
    virtual core::Task<League> GetLeagueByID(std::int32_t leagueId, core::CancellationToken cancellation = {}) = 0;
    virtual core::Task<std::vector<League>> GetLeagues(bool force, core::CancellationToken cancellation = {}) = 0;
    // Nothing to do in the game; true.
    virtual core::Task<bool> ChangeLeagueAndRoom(std::int32_t league, std::string room,
                                                 core::CancellationToken cancellation = {}) = 0;
};

} // namespace leagues
