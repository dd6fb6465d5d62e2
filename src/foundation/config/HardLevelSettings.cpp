#include "foundation/config/HardLevelSettings.h"

#include "foundation/config/JsonMembers.h"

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

namespace {

constexpr auto kStateCountMembers =
    JsonMembers(Member("count", &StateCount::count), Member("state", &StateCount::state));
constexpr auto kPatternMembers = JsonMembers(Member("stateCounts", &ChallangePattern::stateCounts));
constexpr auto kSettingsMembers =
    JsonMembers(Member("hardLevelMinWinStreak", &HardLevelSettings::hardLevelMinWinStreak),
                Member("hardLevelInterval", &HardLevelSettings::hardLevelInterval),
                Member("hardLevelUnlock", &HardLevelSettings::hardLevelUnlock),
                Member("minRow", &HardLevelSettings::minRow), Member("maxRow", &HardLevelSettings::maxRow),
                Member("minStartingWordLimit", &HardLevelSettings::minStartingWordLimit),
                Member("maxEscapeTry", &HardLevelSettings::maxEscapeTry),
                Member("challangePatterns", &HardLevelSettings::challangePatterns));

} // namespace

void ReadJson(const core::JsonReader& reader, StateCount& value) {
    ReadMembers(reader, value, kStateCountMembers);
}

core::Json ToJson(const StateCount& value) {
    return MembersToJson(value, kStateCountMembers);
}

void ReadJson(const core::JsonReader& reader, ChallangePattern& value) {
    ReadMembers(reader, value, kPatternMembers);
}

core::Json ToJson(const ChallangePattern& value) {
    return MembersToJson(value, kPatternMembers);
}

void ReadJson(const core::JsonReader& reader, HardLevelSettings& value) {
    ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const HardLevelSettings& value) {
    return MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
