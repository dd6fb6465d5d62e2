/*
 * Supplies the list of ad placements with their prices and timings, and converts ad formats to and
 * from text. Load starts from the built-in catalogue and populates it from a JSON file, which
 * reaches the two ReadJson overloads and their member tables. A missing file or a document that is
 * not an object gives the built-in catalogue, so callers get a usable one in those cases too. Find
 * then answers lookups by id.
 */
#include "services/ads/AdNetworkCatalogue.h"

#include "core/json/JsonMembers.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace services::ads {

std::optional<AdFormat> ParseAdFormat(std::string_view text) {
    if (text == "banner") return AdFormat::Banner;
    if (text == "interstitial") return AdFormat::Interstitial;
    if (text == "rewarded") return AdFormat::Rewarded;
    if (text == "app_open") return AdFormat::AppOpen;
    if (text == "portfolio") return AdFormat::Portfolio;
    return std::nullopt;
}

// The names are the ones ParseAdFormat accepts, so a new format needs the same spelling in both
// functions.
const char* ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::AppOpen:
        return "app_open";
    case AdFormat::Portfolio:
        return "portfolio";
    }
    // Reached only by a value outside the five enumerators.
    return "interstitial";
}

const char* RevenueAdType(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::AppOpen:
        return "AppOpen";
    case AdFormat::Portfolio:
        return "Portfolio";
    }
    return "Interstitial";
}

// Returns a copy of the first entry with this id. An unlisted "promo" gives a portfolio spec with
// the id "promo" when normalized is true, and nullopt when it is false.
std::optional<AdPlacementSpec> AdNetworkCatalogue::Find(const std::string& id, bool normalized) const {
    for (const auto& spec : placements)
        if (spec.id == id) return spec;
    if (!normalized) return std::nullopt;
    AdPlacementSpec spec = portfolio;
    spec.id = id;
    // The portfolio entry can itself be read from the file with another format, so the format is
    // set again here.
    spec.format = AdFormat::Portfolio;
    return spec;
}

AdNetworkCatalogue AdNetworkCatalogue::BuiltIn() {
    AdNetworkCatalogue catalogue;
    // The values follow the member order of AdPlacementSpec, so a member inserted in the middle of
    // the struct would shift them.
    catalogue.placements = {
        {"InGameBanner.default", AdFormat::Banner, "Pellum House Ads", 0.35, 0, "Play Pellum Daily"},
        {"LevelStartInterstitial.default", AdFormat::Interstitial, "Pellum House Ads", 4.0, 5,
         "Pellum Daily: a new word every day"},
        {"RewardVideo.default", AdFormat::Rewarded, "Pellum House Ads", 9.0, 10, "Watch to the end for a reward"},
    };
    return catalogue;
}

AdNetworkCatalogue AdNetworkCatalogue::Load(const std::filesystem::path& file) {
    auto text = engine::Files::ReadText(file);
    if (!text) {
        core::Log::Warning("[LocalAdNetwork] no placement list at " + file.string() + "; the built-in one stands");
        return BuiltIn();
    }
    auto parsed = core::ParseJson(*text);
    // Valid JSON can also be an array or a plain value, which has no members to read.
    if (!parsed || !parsed.value->is_object()) {
        core::Log::Warning("[LocalAdNetwork] the placement list " + file.string() +
                           " is not a JSON object; the built-in one stands");
        return BuiltIn();
    }
    AdNetworkCatalogue catalogue = BuiltIn();
    core::Populate(*parsed.value, catalogue, "AdNetworkCatalogue");
    return catalogue;
}

namespace {
// The format is a name, read on its own.
constexpr auto kPlacementMembers = core::JsonMembers(
    core::Member("id", &AdPlacementSpec::id), core::Member("network", &AdPlacementSpec::network),
    core::Member("ecpm", &AdPlacementSpec::ecpm), core::Member("seconds", &AdPlacementSpec::seconds),
    core::Member("headline", &AdPlacementSpec::headline));
constexpr auto kCatalogueMembers =
    core::JsonMembers(core::Member("loadSeconds", &AdNetworkCatalogue::loadSeconds),
                      core::Member("slowLoadSeconds", &AdNetworkCatalogue::slowLoadSeconds),
                      core::Member("retrySeconds", &AdNetworkCatalogue::retrySeconds),
                      core::Member("bannerRefreshSeconds", &AdNetworkCatalogue::bannerRefreshSeconds),
                      core::Member("placements", &AdNetworkCatalogue::placements),
                      core::Member("portfolio", &AdNetworkCatalogue::portfolio));
} // namespace

// The format is text in the file but an enum in the struct, so it is left out of the member table.
// The members are read first so that the warning below can name the placement's id.
void ReadJson(const core::JsonReader& reader, AdPlacementSpec& value) {
    core::ReadMembers(reader, value, kPlacementMembers);
    std::string format;
    if (reader.Read("format", format)) {
        // An unknown name leaves the format that value already had, which is Interstitial for a
        // newly made spec, and the placement is kept.
        if (auto parsed = ParseAdFormat(format))
            value.format = *parsed;
        else
            core::Log::Warning("[LocalAdNetwork] unknown ad format of placement " + value.id);
    }
}

void ReadJson(const core::JsonReader& reader, AdNetworkCatalogue& value) {
    core::ReadMembers(reader, value, kCatalogueMembers);
}

} // namespace services::ads
