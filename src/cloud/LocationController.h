#pragma once
// The player's country from a geolocation web service: an HTTPS GET of "/json" with the service's API
// key in the query. A successful answer is kept 5 days in the file cache (entry "GeoLocation") and
// answered from there meanwhile; a failed lookup answers "fail" and leaves the cache as it was.
//
// The key is a setting read from the secrets files. It travels only to the configured host, only over
// HTTPS (plain HTTP only to this machine's loopback address), and no log line carries it or the
// request's address.
#include <chrono>
#include <memory>
#include <string>

#include "cloud/ILocationController.h"
#include "core/di/Inject.h"

namespace cloud {

class CacheService;

class LocationController final : public ILocationController {
public:
    struct Settings {
        // Scheme, host and port of the service, e.g. "https://geo.example.com".
        std::string host;
        // A secret: see the secrets file.
        std::string apiKey;
    };

    static constexpr const char* kCacheKey = "GeoLocation";
    static constexpr const char* kPath = "/json";
    static constexpr const char* kApiKeySecret = "geoLocationApiKey";
    static constexpr double kRequestSeconds = 3.0;
    static constexpr std::chrono::hours kCacheLifetime{24 * 5};

    using Inject = core::Deps<CacheService, Settings>;
    LocationController(std::shared_ptr<CacheService> cacheService, std::shared_ptr<Settings> settings);

    core::Task<GeoLocation> GetLocationData(core::CancellationToken cancellation = {}) override;

    // Whether the key may go to `host`: an https address, or http on the loopback address.
    static bool MaySendKeyTo(const std::string& host);

private:
    core::Task<GeoLocation> Lookup(core::CancellationToken cancellation);

    std::shared_ptr<CacheService> cacheService;
    std::shared_ptr<Settings> settings_;
};

} // namespace cloud
