/*
 * Converts a GeoLocation to and from JSON, matching names in any case when reading.
 */
#include "cloud/GeoLocation.h"

#include <stdexcept>

#include "core/text/AsciiCase.h"

namespace cloud {

GeoLocation GeoLocationFromJson(const core::Json& json) {
    if (!json.is_object()) throw std::invalid_argument("a geolocation is not a JSON object");
    GeoLocation location;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto name = core::AsciiLower(it.key());
        std::string* member = name == "status" ? &location.Status : name == "country" ? &location.Country : nullptr;
        // Unknown names are skipped before the type check, so a number under one does not throw; a
        // null leaves the member empty.
        if (!member || it->is_null()) continue;
        if (!it->is_string()) throw std::invalid_argument("the geolocation member '" + it.key() + "' is not text");
        *member = it->get<std::string>();
    }
    return location;
}

core::Json GeoLocationToJson(const GeoLocation& location) {
    // The capitalised names read back through GeoLocationFromJson, which lowercases each key
    // first.
    return core::Json{{"Status", location.Status}, {"Country", location.Country}};
}

} // namespace cloud
