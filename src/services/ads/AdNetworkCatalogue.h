#pragma once
// The local ad network's placements, as an ad network's dashboard would list them: each placement's
// format, the network that fills it, its price per thousand impressions and how long its ad plays.
// Read from content/ads/network.json; an unreadable file is logged and the built-in list stands.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonReader.h"

namespace services::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Portfolio };

// "banner", "interstitial", "rewarded", "app_open", "portfolio".
std::optional<AdFormat> ParseAdFormat(std::string_view text);
const char* ToString(AdFormat format);
// The ad type the network names in its revenue reports ("Banner", "Interstitial", "Rewarded", ...).
const char* RevenueAdType(AdFormat format);

struct AdPlacementSpec {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    std::string network = "Pellum House Ads";
    double ecpm = 1.0;    // revenue in dollars per thousand impressions
    double seconds = 5.0; // interstitial: until it may be closed; rewarded: until the reward is earned
    std::string headline = "Pellum Daily: a new word every day";
};

struct AdNetworkCatalogue {
    double loadSeconds = 0.5;        // a fill arrives this long after the request
    double slowLoadSeconds = 8.0;    // with the slow fault
    double retrySeconds = 15.0;      // a placement that did not fill asks again after this long
    double bannerRefreshSeconds = 30.0;
    std::vector<AdPlacementSpec> placements;
    // Placements registered with a screen rectangle (cross-promotion of the maker's other games).
    AdPlacementSpec portfolio{"", AdFormat::Portfolio, "Korvel Portfolio", 0.0, 3.0, "More games by Korvel"};

    // The placement's entry; a placement registered with a rectangle and not listed is a portfolio one.
    std::optional<AdPlacementSpec> Find(const std::string& id, bool normalized) const;

    // The default placements of the game's settings.
    static AdNetworkCatalogue BuiltIn();
    static AdNetworkCatalogue Load(const std::filesystem::path& file);
};

void ReadJson(const core::JsonReader& reader, AdPlacementSpec& value);
void ReadJson(const core::JsonReader& reader, AdNetworkCatalogue& value);

} // namespace services::ads
