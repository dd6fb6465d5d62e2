#pragma once
// What the league screens need from the economy, bound by the app: the season reward shown flying
// to the gem counter.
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

} // namespace leagues
