#include "foundation/config/HardLevelSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

const char* ToString(FoundIndexState state) {
    switch (state) {
    case FoundIndexState::True:
        return "True";
    case FoundIndexState::False:
        return "False";
    case FoundIndexState::WrongPlacement:
        return "WrongPlacement";
    }
    return "Unknown";
}

std::string StateCount::ToString() const {
    return std::string("state: ") + foundation::ToString(state) + ", count: " + std::to_string(count);
}

std::vector<FoundIndexState> ChallangePattern::States() const {
    std::vector<FoundIndexState> states;
    for (const auto& entry : stateCounts)
        for (std::int32_t i = 0; i < entry.count; ++i)
            states.push_back(entry.state);
    return states;
}

std::string ChallangePattern::ToString() const {
    std::string text;
    for (const auto& entry : stateCounts)
        text += entry.ToString() + ", ";
    return text;
}

void ReadJson(const core::JsonReader& reader, StateCount& value) {
    reader.Read("count", value.count);
    reader.Read("state", value.state);
}

core::Json ToJson(const StateCount& value) {
    core::Json out = core::Json::object();
    out["count"] = value.count;
    out["state"] = static_cast<std::int32_t>(value.state);
    return out;
}

void ReadJson(const core::JsonReader& reader, ChallangePattern& value) {
    reader.Read("stateCounts", value.stateCounts);
}

core::Json ToJson(const ChallangePattern& value) {
    core::Json out = core::Json::object();
    out["stateCounts"] = ListToJson(value.stateCounts);
    return out;
}

void ReadJson(const core::JsonReader& reader, HardLevelSettings& value) {
    reader.Read("hardLevelMinWinStreak", value.hardLevelMinWinStreak);
    reader.Read("hardLevelInterval", value.hardLevelInterval);
    reader.Read("hardLevelUnlock", value.hardLevelUnlock);
    reader.Read("minRow", value.minRow);
    reader.Read("maxRow", value.maxRow);
    reader.Read("minStartingWordLimit", value.minStartingWordLimit);
    reader.Read("maxEscapeTry", value.maxEscapeTry);
    reader.Read("challangePatterns", value.challangePatterns);
}

core::Json ToJson(const HardLevelSettings& value) {
    core::Json out = core::Json::object();
    out["hardLevelMinWinStreak"] = value.hardLevelMinWinStreak;
    out["hardLevelInterval"] = value.hardLevelInterval;
    out["hardLevelUnlock"] = value.hardLevelUnlock;
    out["minRow"] = value.minRow;
    out["maxRow"] = value.maxRow;
    out["minStartingWordLimit"] = value.minStartingWordLimit;
    out["maxEscapeTry"] = value.maxEscapeTry;
    out["challangePatterns"] = ListToJson(value.challangePatterns);
    return out;
}

} // namespace foundation
