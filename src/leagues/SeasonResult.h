#pragma once
// A finished season as the league server writes it into the profile (oldLeague, league, lastRank
// counted from 0, leagueReward) and what the game makes of it: promoted, demoted or stayed, and
// whether the player has still to be told (the pair differs from the one last acknowledged).
#include <cstdint>

namespace leagues {

enum class SeasonProgressState { NotChanged = 0, Promoted = 1, Demoted = 2 };

SeasonProgressState SeasonProgressOf(std::int32_t oldLeague, std::int32_t league);
// "notchanged", "promoted", "demoted".
const char* ToString(SeasonProgressState state);

// A new profile (oldLeague -1, league 0) has nothing to tell; otherwise a pair other than the one
// acknowledged is pending.
bool IsSeasonResultPending(std::int32_t profileOldLeague, std::int32_t profileLeague,
                           std::int32_t acknowledgedOldLeague, std::int32_t acknowledgedLeague);

} // namespace leagues
