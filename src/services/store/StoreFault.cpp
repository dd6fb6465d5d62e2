/*
 * Translates faults to and from their words, matched exactly and in lower case; a new fault needs
 * its word in both functions and in kStoreFaultChoices.
 */
#include "services/store/StoreFault.h"

namespace services::store {

std::optional<StoreFault> ParseStoreFault(std::string_view text) {
    if (text == "none") return StoreFault::None;
    if (text == "cancel") return StoreFault::Cancel;
    if (text == "error") return StoreFault::Error;
    if (text == "pending") return StoreFault::Pending;
    if (text == "slow") return StoreFault::Slow;
    return std::nullopt;
}

const char* ToString(StoreFault fault) {
    switch (fault) {
    case StoreFault::None:
        return "none";
    case StoreFault::Cancel:
        return "cancel";
    case StoreFault::Error:
        return "error";
    case StoreFault::Pending:
        return "pending";
    case StoreFault::Slow:
        return "slow";
    }
    // Only a value outside the enum gets here.
    return "none";
}

} // namespace services::store
