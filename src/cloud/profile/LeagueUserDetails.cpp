/*
 * Fills a player's league statistics from a document map, one key at a time. Each key goes through
 * the same local helper, so a bad or absent one costs only its own field.
 */
#include "cloud/profile/LeagueUserDetails.h"

#include <functional>

#include "core/log/Log.h"

namespace cloud {

LeagueUserDetails::LeagueUserDetails(const core::Json* map) {
    if (!map || !map->is_object()) return;
    // Set before any field is read: success means there was a document, not that its fields were
    // readable.
    success = true;
    const core::Json& m = *map;
    auto read = [&](const char* key, const std::function<void(const core::Json&)>& reader) {
        const auto it = m.find(key);
        if (it == m.end()) return;
        try {
            // The scalar readers throw before they assign, so the field keeps its default, such as
            // -1 for league. Exceptions of other types pass through to the caller.
            reader(*it);
        } catch (const ProfileValueError&) {
            // Someone else's document: the value is not repeated in the log.
            core::Log::WarningF("LeagueUserDetails: {} cannot be read; left at its default", key);
        }
    };
    read("league", [&](const core::Json& v) { league = DocumentInt(v); });
    read("lastRank", [&](const core::Json& v) { lastRank = DocumentInt(v); });
    read("MaxWinStreak", [&](const core::Json& v) { MaxWinStreak = DocumentInt(v); });
    read("CurrentWinStreak", [&](const core::Json& v) { CurrentWinStreak = DocumentInt(v); });
    read("WinCount", [&](const core::Json& v) { WinCount = DocumentInt(v); });
    read("LoseCount", [&](const core::Json& v) { LoseCount = DocumentInt(v); });
    read("DailyPlayData", [&](const core::Json& v) { DailyPlayData = ParseCounts(v); });
    read("DailyTrophies", [&](const core::Json& v) { DailyTrophies = ParseDict<std::int32_t>(v); });
    read("GuessOrder", [&](const core::Json& v) { GuessOrder = ParseCounts(v); });
}

} // namespace cloud
