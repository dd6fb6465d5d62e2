#pragma once
// Economy signals of the main scene.
#include <cstdint>

namespace economy {

// The store's free-gem tile: the free claim is open, the claim by rewarded ad is open, or the cooldown runs.
enum class ClaimState { Free = 0, Rewarded = 1, Claimed = 2 };
// The free-gem tile changed its state.
struct StoreFreeGemStatusChangedSignal {
    economy::ClaimState ClaimState = economy::ClaimState::Free;
};
struct RemoveAdsPurchaseSignal {};
// A fill-bar step of the piggy bank paid out (Order 0 the first step, 1 the second).
struct FillRewardedPressedSignal {
    std::int32_t Order = 0;
};
struct RewardGainSignal {};
struct RewardPiggyGemButtonPressedSignal {};

} // namespace economy
