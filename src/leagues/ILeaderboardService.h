#pragma once
// The player's league room. The local game has no realtime database: the stand-in only remembers who
// the player is and which room the profile names.
#include <optional>
#include <string>

#include "core/tasks/Task.h"

namespace leagues {

class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    // `userId` is none for a guest.
    virtual void SetCurrentUser(std::optional<std::string> userId, std::string username) = 0;
    virtual core::Task<void> SetLeagueAndRoom(std::string league, std::string room) = 0;
};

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
