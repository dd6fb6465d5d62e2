#pragma once
// The league room service. The record path is "Leagues/League_<season>/<league>/<room>/<user id>";
// the league and room come from the profile, which the service outside the game writes, so they are
// checked before they make a path: the league only as a decimal number from 0, the room and the user
// id only as letters, digits, "-" and "_" of bounded length. Anything else leaves the player in no
// league. Score additions are queued: each starts from the record the previous one wrote.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/di/Inject.h"
#include "leagues/ILeaderboardService.h"

namespace cloud {
class IUserController;
}
namespace services::firebase {
class DatabaseReference;
}

namespace leagues {

class ILeagueController;

class LeaderboardService final : public ILeaderboardService {
public:
    static constexpr std::size_t MaxRoomLength = 32;
    static constexpr std::size_t MaxUserIdLength = 128;

    using Inject = core::Deps<core::Optional<ILeagueController>, core::Optional<cloud::IUserController>>;
    LeaderboardService(std::shared_ptr<ILeagueController> leagueController,
                       std::shared_ptr<cloud::IUserController> userController);

    // cloud::ILeagueRoom
    void SetCurrentUser(std::optional<std::string> userId, std::string username) override;
    core::Task<void> SetLeagueAndRoom(std::string league, std::string room) override;

    OnCurrentUserChange onCurrentUserChange() const override { return onCurrentUserChange_; }
    void setOnCurrentUserChange(OnCurrentUserChange handler) override { onCurrentUserChange_ = std::move(handler); }
    core::Task<std::shared_ptr<LeaderboardRoom>> FetchRoom(float roomCheckInterval) override;
    bool HasRoomCache(float roomCheckInterval) const override;
    core::Task<std::shared_ptr<ILeaderboardUser>> FetchUser() override;
    core::Task<bool> CheckIsLeaguesActive() override;
    core::Task<void> SetUsername(std::string username) override;
    bool IsInLeague() const override { return !leagueUrl_.empty(); }
    bool IsLeaguesActive() const override { return isAvailable_; }
    core::Task<bool> AddScore(std::int64_t score) override;
    core::Task<bool> DeleteUserRecord() override;

    core::Task<void> SetUserOnlineStatus(bool status);
    core::Task<std::string> GetCurrentLeaguePath();
    core::Task<bool> GetIsAvailable();

    // Ranks in place: score down, then fewer games, then user id; places from 1.
    static void OrderAndSetRank(LeaderboardRoom& room);
    // The accepted forms of the profile's texts.
    static bool IsValidLeague(const std::string& league);
    static bool IsValidRoom(const std::string& room);
    static bool IsValidUserId(const std::string& userId);

    const std::string& LeagueUrl() const { return leagueUrl_; }

private:
    // "League_<season>/<league>/<room>" + `suffix` under "Leagues"; none outside a league.
    std::optional<services::firebase::DatabaseReference> Reference(const std::string& seasonKey,
                                                                   const std::string& suffix) const;
    core::Task<std::optional<services::firebase::DatabaseReference>> RunningRoomReference(std::string suffix);
    core::Task<bool> AddScoreNow(std::int64_t score);
    std::shared_ptr<ILeaderboardUser> Placeholder() const;

    std::shared_ptr<ILeagueController> leagueController_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::string currentUserId_;
    std::string currentUsername_;
    std::string leagueUrl_;
    std::shared_ptr<ILeaderboardUser> currentUser_;
    OnCurrentUserChange onCurrentUserChange_;
    std::shared_ptr<LeaderboardRoom> room_ = std::make_shared<LeaderboardRoom>();
    bool isAvailable_ = false;
    double lastRoomCheckTime_ = -42;
    std::string currentRoom_;
    std::string currentLeaguePath_;
    std::int32_t currentLeague_ = -1;
    // The queue of score additions: the ticket being served and the next one handed out.
    std::uint64_t serving_ = 0;
    std::uint64_t nextTicket_ = 0;
};

} // namespace leagues
