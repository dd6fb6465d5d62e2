#pragma once
// What the daily screens need of the economy, bound by the composition root: paying a trophy's or
// the share reward's gems. The balance changes at once; the flight from `screenPoint` (canvas pixels)
// to the gem counter only shows it.
#include <string>

#include "engine/math/Vector.h"

namespace screens {

class IDailyRewards {
public:
    virtual ~IDailyRewards() = default;
    virtual void AddGems(int amount, const std::string& placement, engine::Vector2 screenPoint) = 0;
};

} // namespace screens
