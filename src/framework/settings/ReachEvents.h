#pragma once
// Level-reached and day-reached analytics events as the framework settings store them, and the import
// form of the level events.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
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
        for (const auto& entry : reachLevelEventData)
            events.push_back({entry.levelIndex, KorvelPlatformSpecificString(entry.ios, entry.android)});
        return events;
    }
};

inline void ReadJson(const core::JsonReader& reader, ReachLevelEvent& value) {
    reader.Read("LevelIndex", value.LevelIndex);
    reader.Read("EventId", value.EventId);
}
inline void ReadJson(const core::JsonReader& reader, ReachDayEvent& value) {
    reader.Read("DayIndex", value.DayIndex);
    reader.Read("EventId", value.EventId);
}
inline void ReadJson(const core::JsonReader& reader, ReachLevelEventData& value) {
    reader.Read("levelIndex", value.levelIndex);
    reader.Read("ios", value.ios);
    reader.Read("android", value.android);
}
inline void ReadJson(const core::JsonReader& reader, ReachLevelEventsData& value) {
    reader.Read("reachLevelEventData", value.reachLevelEventData);
}

} // namespace framework
