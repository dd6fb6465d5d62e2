/*
 * Converts the local ad network's fault setting between its enum and its text name. Matching is
 * exact, case included, and other text gives nullopt; a new fault belongs in both functions and in
 * kAdNetworkFaultChoices.
 */
#include "services/ads/AdNetworkFault.h"

namespace services::ads {

std::optional<AdNetworkFault> ParseAdNetworkFault(std::string_view text) {
    if (text == "none") return AdNetworkFault::None;
    if (text == "no-fill") return AdNetworkFault::NoFill;
    if (text == "error") return AdNetworkFault::Error;
    if (text == "slow") return AdNetworkFault::Slow;
    return std::nullopt;
}

const char* ToString(AdNetworkFault fault) {
    switch (fault) {
    case AdNetworkFault::None:
        return "none";
    case AdNetworkFault::NoFill:
        return "no-fill";
    case AdNetworkFault::Error:
        return "error";
    case AdNetworkFault::Slow:
        return "slow";
    }
    return "none";
}

} // namespace services::ads
