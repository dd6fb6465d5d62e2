#pragma once
// The local ad network that stands in for the parent SDK's ad mediation: it fills placement requests
// after the catalogue's load time (or fails them, on demand), puts the ads on screen (AdOverlay.h) and
// keeps a record of every request and answer: in memory for tests and, once the app names a file, as
// JSON lines in <data>/ads/network.jsonl. Everything runs on the frame loop; there is one network per
// process context.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/ObjectRef.h"
#include "services/ads/AdNetworkCatalogue.h"
#include "services/ads/AdNetworkFault.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/AdPresentation.h"
#include "services/records/JsonLinesRecorder.h"

namespace services::ads {

struct AdLoadResult {
    bool filled = false;
    std::string error; // "no fill", "unknown placement", ...
};

class LocalAdNetwork {
public:
    // The process context's network.
    static LocalAdNetwork& Current();

    void Configure(AdNetworkCatalogue catalogue, AdNetworkFault fault);
    void SetFault(AdNetworkFault fault) { fault_ = fault; }
    AdNetworkFault Fault() const { return fault_; }
    const AdNetworkCatalogue& Catalogue() const { return catalogue_; }
    void SetRecordFile(std::filesystem::path file) { records_.SetFile(std::move(file)); }
    JsonLinesRecorder& Records() { return records_; }

    std::optional<AdPlacementSpec> Spec(const std::string& placement, bool normalized) const;

    // Asks for an ad for a placement; `done` runs on the loop after the load time (never while no loop
    // runs). The caller checks that it still wants the answer.
    void Load(const std::string& placement, bool normalized, std::function<void(AdLoadResult)> done);
    // The seconds after which a placement that did not fill asks again.
    double RetrySeconds() const { return catalogue_.retrySeconds; }

    // Puts a filled ad on screen; false (nothing shown) with the error fault.
    bool Present(const std::string& placement, bool normalized, AdPresentationCallbacks callbacks);
    // Takes the placement's ad off the screen: a banner goes quietly, a full-screen ad closes as if
    // the player had closed it.
    void Dismiss(const std::string& placement);
    // The ad of a placement on screen, if any.
    AdOverlay* OverlayOf(const std::string& placement);
    AdBannerStrip* BannerOf(const std::string& placement);

private:
    AdNetworkCatalogue catalogue_ = AdNetworkCatalogue::BuiltIn();
    AdNetworkFault fault_ = AdNetworkFault::None;
    JsonLinesRecorder records_;
    std::map<std::string, engine::ObjectRef<AdOverlay>> overlays_;
    std::map<std::string, engine::ObjectRef<AdBannerStrip>> banners_;
};

} // namespace services::ads
