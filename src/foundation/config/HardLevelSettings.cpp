/*
 * Converts the hard-level records to and from JSON and unrolls a challenge pattern into a flat
 * list of letter answers. The records nest as settings, patterns and state counts, and each level
 * has one constant member table that its ReadJson and ToJson share.
 */
#include "foundation/config/HardLevelSettings.h"

#include "core/json/JsonMembers.h"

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
    // Reached when the value is none of the three enumerators, which the enum's fixed std::int32_t
    // type allows.
    return "Unknown";
}

std::string StateCount::ToString() const {
    // The qualifier is needed: inside the struct, plain ToString finds the member function and
    // hides the free one.
    return std::string("state: ") + foundation::ToString(state) + ", count: " + std::to_string(count);
}

// Entries {2, False} and {1, True} give False, False, True; a count of 0 adds nothing.
std::vector<FoundIndexState> ChallangePattern::States() const {
    std::vector<FoundIndexState> states;
    for (const auto& entry : stateCounts)
        for (std::int32_t i = 0; i < entry.count; ++i)
            states.push_back(entry.state);
    return states;
}

std::string ChallangePattern::ToString() const {
    std::string text;
    // The separator also follows the last entry, so one entry reads "state: False, count: 2, ".
    for (const auto& entry : stateCounts)
        text += entry.ToString() + ", ";
    return text;
}

namespace {

constexpr auto kStateCountMembers =
    core::JsonMembers(core::Member("count", &StateCount::count), core::Member("state", &StateCount::state));
constexpr auto kPatternMembers =
    core::JsonMembers(core::Member("stateCounts", &ChallangePattern::stateCounts));
// The quoted names are the JSON keys, so changing even their spelling stops them matching texts
// already configured.
constexpr auto kSettingsMembers = core::JsonMembers(
    core::Member("hardLevelMinWinStreak", &HardLevelSettings::hardLevelMinWinStreak),
    core::Member("hardLevelInterval", &HardLevelSettings::hardLevelInterval),
    core::Member("hardLevelUnlock", &HardLevelSettings::hardLevelUnlock),
    core::Member("minRow", &HardLevelSettings::minRow), core::Member("maxRow", &HardLevelSettings::maxRow),
    core::Member("minStartingWordLimit", &HardLevelSettings::minStartingWordLimit),
    core::Member("maxEscapeTry", &HardLevelSettings::maxEscapeTry),
    core::Member("challangePatterns", &HardLevelSettings::challangePatterns));

} // namespace

void ReadJson(const core::JsonReader& reader, StateCount& value) {
    core::ReadMembers(reader, value, kStateCountMembers);
}

core::Json ToJson(const StateCount& value) {
    return core::MembersToJson(value, kStateCountMembers);
}

void ReadJson(const core::JsonReader& reader, ChallangePattern& value) {
    core::ReadMembers(reader, value, kPatternMembers);
}

core::Json ToJson(const ChallangePattern& value) {
    return core::MembersToJson(value, kPatternMembers);
}

void ReadJson(const core::JsonReader& reader, HardLevelSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const HardLevelSettings& value) {
    return core::MembersToJson(value, kSettingsMembers);
}

} // namespace foundation
