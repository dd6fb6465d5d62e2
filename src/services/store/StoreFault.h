#pragma once
// Faults the local platform store plays on demand, from tests and from `pellum --store-fault`.
#include <optional>
#include <string_view>

namespace services::store {

enum class StoreFault {
    None,
    Cancel,  // every purchase answers as cancelled by the player, without a dialog
    Error,   // every purchase answers that the store is unavailable, without a dialog
    Pending, // a confirmed purchase stays pending (paid later at a counter) until it is settled
    Slow,    // a purchase and its finishing take SlowSeconds of game time each
};

inline constexpr const char* kStoreFaultChoices = "none|cancel|error|pending|slow";

// "none", "cancel", "error", "pending", "slow"; nothing for anything else.
std::optional<StoreFault> ParseStoreFault(std::string_view text);
const char* ToString(StoreFault fault);

} // namespace services::store
