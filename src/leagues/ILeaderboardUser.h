#pragma once
// One ranked player of a league room, as the game holds it: the record under the room keyed by user
// id, with its nickname ("n"), cups ("s"), games ("pG"), online flag ("o"), win streak ("cWS") and
// avatar ("a"), and the place ranking gave it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {
class DataSnapshot;
}

namespace leagues {

class ILeaderboardUser {
public:
    virtual ~ILeaderboardUser() = default;
    virtual const std::string& UserId() const = 0;
    virtual const std::string& Username() const = 0;
    virtual std::int32_t Rank() const = 0;
    virtual std::int32_t PlayedGame() const = 0;
    virtual std::int64_t Score() const = 0;
    virtual bool IsOnline() const = 0;
    virtual std::int32_t CurrentWinStreak() const = 0;
    virtual const std::string& AvatarId() const = 0;
    virtual core::Json ToDictionary() const = 0;
    virtual void SetScore(std::int64_t score) = 0;
    virtual void SetRank(std::int32_t rank) = 0;
    virtual void SetUsername(std::string username) = 0;
    virtual void SetAvatar(std::string avatarId) = 0;
    virtual void SetPlayedGame(std::int32_t playedGame) = 0;
};

class BaseLeaderboardUser final : public ILeaderboardUser {
public:
    BaseLeaderboardUser(std::string userId, std::string username) : userId(std::move(userId)), username(std::move(username)) {}
    BaseLeaderboardUser(std::string userId, std::string username, std::int64_t score)
        : userId(std::move(userId)), username(std::move(username)), score(score) {}
    // The ranking argument is not kept: ranking sets the place.
    BaseLeaderboardUser(std::string userId, std::string username, std::int32_t ranking, std::int64_t score)
        : userId(std::move(userId)), username(std::move(username)), score(score) {
        (void)ranking;
    }
    BaseLeaderboardUser(const services::firebase::DataSnapshot& snapshot, const std::string& overideUsername);

    // None (and a warning) for a missing record or one without "n" or "s".
    static std::shared_ptr<ILeaderboardUser> CreateScoreFromSnapshot(const services::firebase::DataSnapshot* snapshot);

    const std::string& UserId() const override { return userId; }
    const std::string& Username() const override { return username; }
    std::int32_t Rank() const override { return rank; }
    std::int32_t PlayedGame() const override { return playedGame; }
    std::int64_t Score() const override { return score; }
    bool IsOnline() const override { return isOnline; }
    std::int32_t CurrentWinStreak() const override { return currentWinStreak; }
    const std::string& AvatarId() const override { return avatarId; }
    core::Json ToDictionary() const override;
    void SetScore(std::int64_t value) override { score = value; }
    void SetRank(std::int32_t value) override { rank = value; }
    void SetUsername(std::string value) override { username = std::move(value); }
    // This record does not take an avatar.
    void SetAvatar(std::string avatarId) override;
    void SetPlayedGame(std::int32_t value) override { playedGame = value; }

    std::string userId;
    std::string username;
    std::int64_t score = 0;
    std::int32_t playedGame = 0;
    bool isOnline = false;
    std::int32_t rank = 0;
    std::int32_t currentWinStreak = 0;
    std::string avatarId;
};

} // namespace leagues
