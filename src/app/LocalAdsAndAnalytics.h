#pragma once
// The local stand-ins of the analytics SDKs and of the ad network, as the running game uses them:
// analytics go to <data>/analytics/<sink>.jsonl, the ad network's requests and answers to
// <data>/ads/network.jsonl, and the network fills its placements from content/ads/network.json.
#include <filesystem>

#include "services/ads/AdNetworkFault.h"

namespace app {

void StartLocalAdsAndAnalytics(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                               services::ads::AdNetworkFault fault);

} // namespace app
