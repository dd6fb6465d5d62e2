#pragma once
// The two small services of the backend stand-in besides identity and configuration: the game
// backend's clock and the geolocation lookup. Pure answers, so the server only routes to them.
#include <cstdint>
#include <string>

#include "core/json/Json.h"

namespace services {

// The body of "/api/servertime": the UTC time as a JSON string, "yyyy-MM-dd HH:mm:ss".
std::string ServerTimeBody(std::int64_t nowMs);

struct GeoLocationAnswer {
    int status = 200;
    core::Json body;
};
// The answer to "/json?key=...": the country for the expected key; 403 and "fail" for any other (and
// for every key when none is expected).
GeoLocationAnswer GeoLocationFor(const std::string& key, const std::string& expectedKey, const std::string& country);

} // namespace services
