#pragma once
// One timed appearance of the appearing hint button ("HintButtonData" of the game configuration).
#include <cstdint>
#include <string>

#include "core/json/JsonMembers.h"

namespace board {

struct HintButtonData {
    std::int32_t index = 0;         // shown when the creator's running count reaches it
    std::string ID;                 // the button that shows it ("SubBoardHint": the target-row button)
    std::int32_t appearTime = 0;    // seconds without a guess or hint before it appears
    std::int32_t disappearTime = 0; // seconds it stays, also the pause before the next wait

    bool operator==(const HintButtonData&) const = default;
};

inline constexpr auto kHintButtonDataMembers =
    core::JsonMembers(core::Member("index", &HintButtonData::index), core::Member("ID", &HintButtonData::ID),
                      core::Member("appearTime", &HintButtonData::appearTime),
                      core::Member("disappearTime", &HintButtonData::disappearTime));

inline void ReadJson(const core::JsonReader& reader, HintButtonData& value) {
    core::ReadMembers(reader, value, kHintButtonDataMembers);
}

inline core::Json ToJson(const HintButtonData& value) {
    return core::MembersToJson(value, kHintButtonDataMembers);
}

} // namespace board
