#pragma once
// What cache entries take from their surroundings: the two cache folders, the time and the app version.
#include <optional>
#include <string>
#include <string_view>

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

// ISO 8601 in UTC with a fraction of a second and "Z": 2026-12-27T17:05:00.1234567Z.
std::string FormatUtcTime(core::UtcTime time);
// Reads that form back (any number of fraction digits, or none); nothing for any other text.
std::optional<core::UtcTime> ParseUtcTime(std::string_view text);

} // namespace cloud
