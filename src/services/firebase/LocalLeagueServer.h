#pragma once
// The service outside the game that runs the leagues, as a simple local stand-in on the local cloud's
// server. It starts when the content brings league players (<seed>/LeaguePlayers.json, made by
// tools/cloudcontent with a fixed seed) and then, at every start of the local cloud:
//   - opens the first season: the season key ("LeagueRefs/curr"), a season end a week ahead for every
//     league ("LeaguesEndTime/<id>"), the rooms of the other players and their public profiles;
//   - closes a season whose end has passed: ranks every room, writes each real player's result into
//     their profile (oldLeague, league, lastRank, leagueReward; the reward gems added to "Gem"),
//     promotes and demotes everyone, and opens the next season with fresh rooms;
//   - otherwise moves the other players' scores on, as their games would (drawn from the fixed seed
//     and the start count, so a run is repeatable);
//   - places every player without a room into a Bronze room with space and makes their record.
// A profile written to the server is placed the same way at once, and its public projection (the
// statistics other players may read) follows every write.
#include <chrono>
#include <filesystem>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {

class LocalLeagueServer {
public:
    static constexpr int RoomSize = 50;
    static constexpr int SeasonDays = 7;
    static constexpr const char* PublicProfiles = "publicProfiles";
    static constexpr const char* PlayersFile = "LeaguePlayers.json";

    // At the local cloud's start, after seeding. `now`: the server's clock. `endSeason` closes a
    // running season now, as if its end had passed (the administrator's way of ending it early).
    static void OnStart(const std::filesystem::path& seedFolder, std::chrono::system_clock::time_point now,
                        bool endSeason = false);
    // After the server stored (or, with `deleted`, removed) "users/{uid}".
    static void OnUserDocumentStored(const std::string& uid, bool deleted);

    // The statistics of a profile that every signed-in player may read.
    static core::Json PublicProjection(const core::Json& profile);
};

} // namespace services::firebase
