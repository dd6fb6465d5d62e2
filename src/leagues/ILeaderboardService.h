#pragma once
// The player's league room. The local game has no realtime database: the stand-in only remembers who
// the player is and which room the profile names.
#include <optional>
#include <string>

#include "cloud/GameLoaderPorts.h"
#include "core/tasks/Task.h"

namespace leagues {

// The player's room, as the game loader sets it at start.
class ILeaderboardService : public cloud::ILeagueRoom {};

class LeaderboardService final : public ILeaderboardService {
public:
    void SetCurrentUser(std::optional<std::string> userId, std::string username) override {
        userId_ = std::move(userId);
        username_ = std::move(username);
    }
    core::Task<void> SetLeagueAndRoom(std::string league, std::string room) override;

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
