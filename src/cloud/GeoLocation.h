#pragma once
// The geolocation service's answer: "success" with the player's country, or "fail".
#include <string>

#include "cloud/cache/CacheJson.h"

namespace cloud {

struct GeoLocation {
    static constexpr const char* SuccessResult = "success";
    static constexpr const char* FailResult = "fail";

    std::string Status;
    std::string Country;

    static GeoLocation Failed() { return GeoLocation{FailResult, {}}; }
};

// The members by name, letters in any case ("status", "Country"); anything that is not an object, or
// a member of another type than text, throws.
GeoLocation GeoLocationFromJson(const core::Json& json);
core::Json GeoLocationToJson(const GeoLocation& location);

template <> struct CacheJson<GeoLocation> {
    static core::Json ToJson(const GeoLocation& value) { return GeoLocationToJson(value); }
    static GeoLocation FromJson(const core::Json& json) { return GeoLocationFromJson(json); }
    static std::string ToText(const GeoLocation& value) { return core::WriteJson(ToJson(value)); }
};

} // namespace cloud
