#pragma once
// The player's league room. The local game has no realtime database: the stand-in only remembers who
// the player is and which room the profile names.
#include <cstdint>
#include <optional>
#include <string>

#include "cloud/GameLoaderPorts.h"
#include "core/tasks/Task.h"

namespace leagues {

// The player's room, as the game loader sets it at start.
class ILeaderboardService : public cloud::ILeagueRoom {
public:
    // Adds to the player's league score in the room; false when there is no room to add to.
    virtual core::Task<bool> AddScore(std::int64_t score) = 0;
};

class LeaderboardService final : public ILeaderboardService {
public:
    void SetCurrentUser(std::optional<std::string> userId, std::string username) override {
        userId_ = std::move(userId);
        username_ = std::move(username);
    }
    core::Task<void> SetLeagueAndRoom(std::string league, std::string room) override;
    // Without a realtime database there is no room record to add to: logged and refused.
    core::Task<bool> AddScore(std::int64_t score) override;

    const std::optional<std::string>& UserId() const { return userId_; }
    const std::string& League() const { return league_; }
    const std::string& Room() const { return room_; }

private:
    std::optional<std::string> userId_;
    std::string username_;
    std::string league_ = "-1";
    std::string room_ = "-";
};

} // namespace leagues
