/*
 * Points the local analytics sink at its folder, then sets up the shared local ad network with the
 * catalogue from the content folder, the chosen fault and a record file in the data folder.
 */
#include "app/LocalAdsAndAnalytics.h"

#include "core/log/Log.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/analytics/LocalAnalyticsSink.h"

namespace app {

void StartLocalAdsAndAnalytics(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                               services::ads::AdNetworkFault fault) {
    services::analytics::LocalAnalyticsSink::SetFolder(dataDir / "analytics");
    auto& network = services::ads::LocalAdNetwork::Current();
    network.Configure(services::ads::AdNetworkCatalogue::Load(contentDir / "ads" / "network.json"), fault);
    network.SetRecordFile(dataDir / "ads" / "network.jsonl");
    // The count is read back from the network, so it shows what it holds after Configure.
    core::Log::InfoF("[LocalAdNetwork] {} placement(s), fault: {}", network.Catalogue().placements.size(),
                     services::ads::ToString(fault));
}

} // namespace app
