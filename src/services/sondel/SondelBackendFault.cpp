/*
 * Turns backend faults into their command-line names and back, so the two lists here and the help
 * text in the header have to be changed together.
 */
#include "services/sondel/SondelBackendFault.h"

namespace services {

// Matches whole names with their exact case. Unknown text gives nothing, which a caller can tell
// apart from a typed "none".
std::optional<SondelBackendFault> ParseSondelBackendFault(std::string_view text) {
    if (text == "none") return SondelBackendFault::None;
    if (text == "down") return SondelBackendFault::Down;
    if (text == "slow") return SondelBackendFault::Slow;
    if (text == "ban") return SondelBackendFault::Ban;
    if (text == "deleted") return SondelBackendFault::Deleted;
    if (text == "bad-signature") return SondelBackendFault::BadSignature;
    if (text == "malformed") return SondelBackendFault::Malformed;
    return std::nullopt;
}

const char* ToString(SondelBackendFault fault) {
    switch (fault) {
    case SondelBackendFault::None:
        return "none";
    case SondelBackendFault::Down:
        return "down";
    case SondelBackendFault::Slow:
        return "slow";
    case SondelBackendFault::Ban:
        return "ban";
    case SondelBackendFault::Deleted:
        return "deleted";
    case SondelBackendFault::BadSignature:
        return "bad-signature";
    case SondelBackendFault::Malformed:
        return "malformed";
    }
    // Reached just by a value outside the enumerators, since each of them returns above.
    return "none";
}

} // namespace services
