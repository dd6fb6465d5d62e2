#pragma once
// The faces of the services above the cloud that the game loader hands the player to. The leagues'
// leaderboard service serves this one; the main scene binds it.
#include <optional>
#include <string>

#include "core/tasks/Task.h"

namespace cloud {

// The player's league room.
class ILeagueRoom {
public:
    virtual ~ILeagueRoom() = default;
    // `userId` is none for a guest.
    virtual void SetCurrentUser(std::optional<std::string> userId, std::string username) = 0;
    virtual core::Task<void> SetLeagueAndRoom(std::string league, std::string room) = 0;
};

} // namespace cloud
