#pragma once
// Economy signals of the main scene.
namespace economy {

struct StoreFreeGemStatusChangedSignal {};
struct RemoveAdsPurchaseSignal {};
struct FillRewardedPressedSignal {};
struct RewardGainSignal {};
struct RewardPiggyGemButtonPressedSignal {};

} // namespace economy
