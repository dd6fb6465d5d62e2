/*
 * Pairs a level or day index with a per-platform event id and converts these records to and from
 * JSON through constexpr member tables. A stored event is read and written through the same table,
 * so the keys agree in both directions. The import form keeps the two platform ids as separate
 * strings and is only read; GetReachLevelData then turns it into stored events.
 */
#pragma once
// Level-reached and day-reached analytics events as the framework settings store them, and the import
// form of the level events.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonMembers.h"
#include "framework/settings/KorvelPlatformSpecific.h"

namespace framework {

struct ReachLevelEvent {
    std::int32_t LevelIndex = 0;
    KorvelPlatformSpecificString EventId;
    bool operator==(const ReachLevelEvent&) const = default;
};

struct ReachDayEvent {
    std::int32_t DayIndex = 0;
    KorvelPlatformSpecificString EventId;
    bool operator==(const ReachDayEvent&) const = default;
};

struct ReachLevelEventData {
    std::int32_t levelIndex = 0;
    std::string ios;
    std::string android;
};

struct ReachLevelEventsData {
    std::vector<ReachLevelEventData> reachLevelEventData;

    // One ReachLevelEvent per entry, in order.
    std::vector<ReachLevelEvent> GetReachLevelData() const {
        std::vector<ReachLevelEvent> events;
        events.reserve(reachLevelEventData.size());
        // Argument order matters: ios goes first, android second. Entries with a repeated index or
        // empty ids are carried over as they are, so 3 entries give 3 events.
        for (const auto& entry : reachLevelEventData)
            events.push_back({entry.levelIndex, KorvelPlatformSpecificString(entry.ios, entry.android)});
        return events;
    }
};

// The quoted names are the JSON keys. Renaming the C++ member leaves the stored format alone,
// while changing the text here changes it for reading and writing alike.
inline constexpr auto kReachLevelEventMembers =
    core::JsonMembers(core::Member("LevelIndex", &ReachLevelEvent::LevelIndex),
                      core::Member("EventId", &ReachLevelEvent::EventId));

inline void ReadJson(const core::JsonReader& reader, ReachLevelEvent& value) {
    core::ReadMembers(reader, value, kReachLevelEventMembers);
}
inline core::Json ToJson(const ReachLevelEvent& value) {
    return core::MembersToJson(value, kReachLevelEventMembers);
}

inline constexpr auto kReachDayEventMembers = core::JsonMembers(
    core::Member("DayIndex", &ReachDayEvent::DayIndex), core::Member("EventId", &ReachDayEvent::EventId));

inline void ReadJson(const core::JsonReader& reader, ReachDayEvent& value) {
    core::ReadMembers(reader, value, kReachDayEventMembers);
}
inline core::Json ToJson(const ReachDayEvent& value) {
    return core::MembersToJson(value, kReachDayEventMembers);
}

// These keys start in lower case, unlike "LevelIndex" in the stored form, so the import form needs
// a table of its own.
inline constexpr auto kReachLevelEventDataMembers = core::JsonMembers(
    core::Member("levelIndex", &ReachLevelEventData::levelIndex),
    core::Member("ios", &ReachLevelEventData::ios), core::Member("android", &ReachLevelEventData::android));

inline void ReadJson(const core::JsonReader& reader, ReachLevelEventData& value) {
    core::ReadMembers(reader, value, kReachLevelEventDataMembers);
}

inline constexpr auto kReachLevelEventsDataMembers =
    core::JsonMembers(core::Member("reachLevelEventData", &ReachLevelEventsData::reachLevelEventData));

inline void ReadJson(const core::JsonReader& reader, ReachLevelEventsData& value) {
    core::ReadMembers(reader, value, kReachLevelEventsDataMembers);
}

} // namespace framework
