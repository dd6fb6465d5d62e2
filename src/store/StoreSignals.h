#pragma once
// The store's own signals. The free-gem state and the booster offer's outcome travel on
// economy::StoreFreeGemStatusChangedSignal and board::BoosterUseAttemptSignal.
#include "board/BoardSignals.h"
#include "economy/EconomySignals.h"

namespace store {

class BaseShowCase;

using economy::ClaimState;

// The store's auto-scroll reached this tile.
struct StoreAutoScrollCompleteSignal {
    BaseShowCase* baseShowCase = nullptr;
};
struct HintPurchaseAttemptSignal {};

} // namespace store
