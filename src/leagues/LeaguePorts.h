#pragma once
// What the league screens need from above, bound by the app: the season reward shown flying to the
// gem counter, and the popup rules the leaderboard page runs when it is shown.
#include <cstdint>
#include <functional>

namespace engine {
class Transform;
}

namespace leagues {

class ISeasonRewardFlight {
public:
    virtual ~ISeasonRewardFlight() = default;
    // Shows `reward` gems flying from `from` to the gem counter; the stored balance already holds
    // them and is not touched. `onArrived` runs when the last piece lands. False, and nothing flies,
    // when no gem counter is on screen.
    virtual bool FlyReward(std::int32_t reward, engine::Transform& from, std::function<void()> onArrived) = 0;
};

// The season-result and nickname rules, at most one popup, each time the leaderboard page is shown.
class ILeaderboardPopupRules {
public:
    virtual ~ILeaderboardPopupRules() = default;
    virtual void StartLeaderboardPopupSequence() = 0;
};

} // namespace leagues
