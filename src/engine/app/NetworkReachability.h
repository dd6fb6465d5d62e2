#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The command line's --network value: "off" (or "none"), "on", "wifi" or "lan" (local area network),
// "carrier" or "mobile" (carrier data). Anything else gives nothing.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text);

const char* ToString(NetworkReachability reachability);

} // namespace engine
