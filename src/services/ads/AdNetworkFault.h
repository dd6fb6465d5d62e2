#pragma once
// Faults the local ad network plays on demand, from tests and from `pellum --ads-fault`.
#include <optional>
#include <string_view>

namespace services::ads {

enum class AdNetworkFault {
    None,
    NoFill, // every load answers that there is no ad to show (and is asked again later)
    Error,  // loads fill, but every ad fails when it is about to be displayed
    Slow,   // loads take the catalogue's slow load time
};

inline constexpr const char* kAdNetworkFaultChoices = "none|no-fill|error|slow";

std::optional<AdNetworkFault> ParseAdNetworkFault(std::string_view text);
const char* ToString(AdNetworkFault fault);

} // namespace services::ads
