#pragma once
// What cache entries take from their surroundings: the two cache folders, the time and the app version.
#include <optional>
#include <string>
#include <string_view>

#include "cloud/cache/CacheTime.h"
#include "core/time/Clock.h"

namespace cloud {

class CacheEnvironment {
public:
    // The platform's temporary-cache and persistent-data folders followed by "/kgcache/". Read from the
    // engine's paths at each call, so a run (or a test) that sets its folders is followed.
    static std::string TempFolder();
    static std::string PersistentFolder();
    // The device clock (the frame loop's: manual in tests).
    static core::UtcTime UtcNow();
    static std::string AppVersion();
};

} // namespace cloud
