#pragma once
// One timed appearance of the appearing hint button ("HintButtonData" of the game configuration).
#include <cstdint>
#include <string>

#include "core/json/JsonReader.h"

namespace board {

struct HintButtonData {
    std::int32_t index = 0;         // shown when the creator's running count reaches it
    std::string ID;                 // the button that shows it ("SubBoardHint": the target-row button)
    std::int32_t appearTime = 0;    // seconds without a guess or hint before it appears
    std::int32_t disappearTime = 0; // seconds it stays, also the pause before the next wait

    bool operator==(const HintButtonData&) const = default;
};

inline void ReadJson(const core::JsonReader& reader, HintButtonData& value) {
    reader.Read("index", value.index);
    reader.Read("ID", value.ID);
    reader.Read("appearTime", value.appearTime);
    reader.Read("disappearTime", value.disappearTime);
}

inline core::Json ToJson(const HintButtonData& value) {
    core::Json out = core::Json::object();
    out["index"] = value.index;
    out["ID"] = value.ID;
    out["appearTime"] = value.appearTime;
    out["disappearTime"] = value.disappearTime;
    return out;
}

} // namespace board
