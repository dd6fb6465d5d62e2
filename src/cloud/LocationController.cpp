/*
 * Finds the player's country, first in a cache entry and otherwise through a web lookup.
 * GetLocationData returns an unexpired cached value or hands over to Lookup, which checks the
 * settings, sends one time-limited GET and parses the body. A parsed answer is then written to the
 * cache by a task that nobody waits for. The failures Lookup tests for log a line and return
 * GeoLocation::Failed().
 */
#include "cloud/LocationController.h"

#include <cctype>

#include "cloud/TimedWebRequest.h"
#include "cloud/cache/CacheService.h"
#include "core/errors/ExceptionText.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "engine/net/WebRequest.h"

namespace cloud {

namespace {
constexpr const char* kTag = "LocationController: ";

// Percent-encodes the key so that it stays one query value: '&' is 0x26, so it becomes "%26" and
// cannot start a new parameter.
std::string QueryEscaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: isalnum is undefined for negative char values, and the shift and
    // mask below need 0 to 255 to index kHex.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Written after the answer without waiting; a failed write only costs a lookup next time.
core::Task<void> SaveQuietly(std::shared_ptr<TempCache<GeoLocation>> entry) {
    // Settle turns a failed save into a result to test, which matters because the caller forgets
    // this task. The coroutine's own shared_ptr keeps the entry alive until the save ends.
    auto saved = co_await core::Tasks::Settle(entry->Save());
    if (!saved) core::Log::Warning(std::string(kTag) + "the country could not be cached: " + saved.ErrorText());
}
} // namespace

// Null settings become empty ones, whose empty key makes Lookup report a failure instead of
// dereferencing null.
LocationController::LocationController(std::shared_ptr<CacheService> cacheService, std::shared_ptr<Settings> settings)
    : cacheService(std::move(cacheService)), settings_(settings ? std::move(settings) : std::make_shared<Settings>()) {}

bool LocationController::MaySendKeyTo(const std::string& host) {
    const auto origin = engine::UrlOrigin(host);
    if (!origin) return false;
    if (origin->rfind("https://", 0) == 0) return true;
    return origin->rfind("http://127.0.0.1:", 0) == 0 || origin->rfind("http://localhost:", 0) == 0 ||
           origin->rfind("http://[::1]:", 0) == 0;
}

core::Task<GeoLocation> LocationController::GetLocationData(core::CancellationToken cancellation) {
    if (cacheService) {
        auto cached = cacheService->CreateTempCache<GeoLocation>(kCacheKey);
        auto read = co_await core::Tasks::Settle(cached->Read());
        if (!read) core::Log::Warning(std::string(kTag) + "the cached country could not be read: " + read.ErrorText());
        // A failed read, a read that yields false and an expired entry all fall through to the
        // lookup.
        if (read && read.Value() && !cached->IsExpired()) co_return cached->GetObject();
    }
    auto found = co_await Lookup(cancellation);
    co_return found;
}

core::Task<GeoLocation> LocationController::Lookup(core::CancellationToken cancellation) {
    if (settings_->apiKey.empty()) {
        core::Log::Error(std::string(kTag) + "no API key is set (" + kApiKeySecret + " in the secrets file)");
        co_return GeoLocation::Failed();
    }
    if (!MaySendKeyTo(settings_->host)) {
        core::Log::Error(std::string(kTag) + "the service host is not an https address; the key is not sent");
        co_return GeoLocation::Failed();
    }
    // The dereference relies on the check above: MaySendKeyTo returns false when UrlOrigin gives
    // nothing.
    const std::string url = *engine::UrlOrigin(settings_->host) + kPath + "?key=" + QueryEscaped(settings_->apiKey);
    auto answer = co_await SendWithin(engine::WebRequest("GET", url), kRequestSeconds, cancellation);
    if (!answer.response) {
        core::Log::Warning(std::string(kTag) + answer.failure);
        co_return GeoLocation::Failed();
    }
    const engine::WebResponse response = std::move(*answer.response);
    if (response.error != engine::WebRequestError::None) {
        core::Log::Warning(std::string(kTag) + "the lookup failed (" + engine::ToString(response.error) + ")");
        co_return GeoLocation::Failed();
    }
    if (!response.IsSuccess()) {
        core::Log::Info(std::string(kTag) + "the service answered " + std::to_string(response.statusCode));
        co_return GeoLocation::Failed();
    }
    GeoLocation location;
    try {
        const auto parsed = core::ParseJson(response.body);
        // Thrown into the handler below, so malformed JSON and a document that GeoLocationFromJson
        // rejects share one failure path.
        if (!parsed) throw std::invalid_argument("the answer is not JSON");
        location = GeoLocationFromJson(*parsed.value);
    } catch (const std::exception& e) {
        core::Log::Warning(std::string(kTag) + e.what());
        co_return GeoLocation::Failed();
    }
    if (cacheService) {
        auto entry = cacheService->CreateTempCache<GeoLocation>(kCacheKey);
        // The entry is filled before SaveQuietly starts, since that save may still be running
        // after this coroutine has returned.
        entry->SetExpiration(kCacheLifetime).SetObjectToCache(location);
        SaveQuietly(entry).Forget();
    }
    core::Log::Info("Country: " + location.Country);
    co_return location;
}

} // namespace cloud
