#pragma once
// What the hint key and the hint buttons pay with: the player's hints and gems, the gem price of one
// hint, and the store for when there is neither. The boosters bind it; without one the hint key shows
// no count and does nothing.
#include <cstdint>
#include <string>

#include "board/BoosterType.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"

namespace board {

class IHintPurse {
public:
    virtual ~IHintPurse() = default;
    virtual std::int32_t HintCount() const = 0;
    virtual std::int32_t GemCount() const = 0;
    // Gems for one hint when the player owns none (the hint booster's settings, read at each use).
    virtual std::int32_t OneHintPriceInGem() const = 0;
    virtual void SpendHint(const std::string& placement) = 0;
    virtual void SpendGems(std::int32_t amount, const std::string& placement) = 0;
    // Whether a hint can still be delivered now (some letter of the target row is hidden).
    virtual bool CanDeliverHint() const = 0;
    // Raised when the hint count changes (shown or stored).
    virtual core::Event<>& HintCountChanged() = 0;
    virtual bool IsStoreVisible() const = 0;
    // Opens the store, offering a free `offer` booster when it closes. True only when something was
    // bought by the time it answers; an open store is no purchase.
    virtual core::Task<bool> ShowStore(BoosterType offer) = 0;
};

} // namespace board
