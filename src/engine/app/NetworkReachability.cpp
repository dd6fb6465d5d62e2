/*
 * Turns setting words into reachability values, and values into their enumerator names.
 */
#include "engine/app/NetworkReachability.h"

namespace engine {

// Matching is exact and case-sensitive: "wifi" parses, "WiFi" gives nullopt. The names ToString
// returns are not accepted either.
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
    if (text == "off" || text == "none") return NetworkReachability::NotReachable;
    if (text == "on" || text == "wifi" || text == "lan")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (text == "carrier" || text == "mobile") return NetworkReachability::ReachableViaCarrierDataNetwork;
    return std::nullopt;
}

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, which is reported as unreachable.
    return "NotReachable";
}

} // namespace engine
