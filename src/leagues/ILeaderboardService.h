#pragma once
// The player's league room on the realtime database: who the player is, which league and room the
// profile names, whether leagues are running, the ranked room (cached for an interval), and the
// player's own record, to which every change of the cup balance is added (the cup currency calls
// AddScore). The operations never fail: each logs its failure and gives a default.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/GameLoaderPorts.h"
#include "core/tasks/Task.h"
#include "leagues/ILeaderboardUser.h"

namespace leagues {

using LeaderboardRoom = std::vector<std::shared_ptr<ILeaderboardUser>>;

class ILeaderboardService : public cloud::ILeagueRoom {
public:
    using OnCurrentUserChange = std::function<void()>;

    virtual OnCurrentUserChange onCurrentUserChange() const = 0;
    virtual void setOnCurrentUserChange(OnCurrentUserChange handler) = 0;
    // The room ranked; read again only when the last read is older than `roomCheckInterval` seconds.
    virtual core::Task<std::shared_ptr<LeaderboardRoom>> FetchRoom(float roomCheckInterval) = 0;
    virtual bool HasRoomCache(float roomCheckInterval) const = 0;
    // The player's own record; a placeholder (score 0) outside a league; none when it is not valid.
    virtual core::Task<std::shared_ptr<ILeaderboardUser>> FetchUser() = 0;
    virtual core::Task<bool> CheckIsLeaguesActive() = 0;
    virtual core::Task<void> SetUsername(std::string username) = 0;
    virtual bool IsInLeague() const = 0;
    virtual bool IsLeaguesActive() const = 0;
    // Adds `score` cups to the player's record; additions run one after another.
    virtual core::Task<bool> AddScore(std::int64_t score) = 0;
    // Removes the player's own record from the room (true also when there is none); false when the
    // database refused or could not be reached.
    virtual core::Task<bool> DeleteUserRecord() = 0;
};

} // namespace leagues
