#pragma once
// Small records other parts of the game carry.
#include <cstdint>

#include "core/events/Event.h"

namespace economy {
class BaseShowCase;
}

namespace ui {

// A letter of an escaping word found so far: the letter, its place in the word and its letter state.
struct FoundIndex {
    char16_t letter = 0;
    std::int32_t index = 0;
    std::int32_t state = 0;
};

// The store's automatic scroll to a show case has ended.
struct StoreAutoScrollCompleteSignal {
    const economy::BaseShowCase* BaseShowCase = nullptr;
};

// An event carrying one bool (the focus and pause events of the engine-callback relay).
using BoolEvent = core::Event<bool>;

} // namespace ui
