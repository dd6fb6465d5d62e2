#pragma once
// The side file of a persistent cache entry ("<entry path>_cacheDetail.txt", never coded).
#include <cstdint>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "core/time/Clock.h"

namespace cloud {

enum class CacheType { TEMP = 0, PERSISTENT = 1, PERSISTENT_WITH_TIME = 2 };

struct PersistentCacheDetail {
    static constexpr const char* kSuffix = "_cacheDetail.txt";
    static constexpr std::int32_t kExpireInHours = 48;

    std::string CachePath;
    core::UtcTime lastFetchTime{};
    std::int32_t expireInHours = kExpireInHours;
    bool canExpire = false;
    std::int64_t FileSize = 0;

    // {"CachePath", "lastFetchTime", "expireInHours", "canExpire", "FileSize"} in that order.
    core::Json ToJson() const;
    // Nothing for an empty text or the JSON literal null; throws std::runtime_error for text that is not
    // such a record.
    static std::optional<PersistentCacheDetail> Parse(const std::string& text);
};

} // namespace cloud
