#pragma once
// Economy signals of the main scene.
#include <cstdint>

namespace economy {

struct StoreFreeGemStatusChangedSignal {};
struct RemoveAdsPurchaseSignal {};
// A fill-bar step of the piggy bank paid out (Order 0 the first step, 1 the second).
struct FillRewardedPressedSignal {
    std::int32_t Order = 0;
};
struct RewardGainSignal {};
struct RewardPiggyGemButtonPressedSignal {};

} // namespace economy
