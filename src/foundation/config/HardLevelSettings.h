#pragma once
// Hard levels: when they come and how their word escapes ("HardLevelSettings" of the game
// configuration). A challenge pattern says how many letters of an escaped guess get each answer.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"

namespace foundation {

enum class FoundIndexState : std::int32_t {
    True = 0,           // the letter is at this position
    False = 1,          // the letter is not in the word
    WrongPlacement = 2, // the letter is in the word, elsewhere
};

const char* ToString(FoundIndexState state);

struct StateCount {
    std::int32_t count = 0;
    FoundIndexState state = FoundIndexState::True;

    // "state: False, count: 2"
    std::string ToString() const;
    bool operator==(const StateCount&) const = default;
};

struct ChallangePattern {
    std::vector<StateCount> stateCounts;

    // `count` copies of each entry's state, in entry order (a negative count adds none).
    std::vector<FoundIndexState> States() const;
    // Each entry's text followed by ", ".
    std::string ToString() const;
    bool operator==(const ChallangePattern&) const = default;
};

struct HardLevelSettings {
    std::int32_t hardLevelMinWinStreak = 3;
    std::int32_t hardLevelInterval = 3;
    std::int32_t hardLevelUnlock = 10;
    std::int32_t minRow = 2; // escape row limit, included
    std::int32_t maxRow = 4; // escape row limit, excluded
    std::int32_t minStartingWordLimit = 300;
    std::int32_t maxEscapeTry = 10;
    // Empty in the built-in defaults: a hard level without patterns cannot escape and draws its target
    // at once.
    std::vector<ChallangePattern> challangePatterns;

    bool operator==(const HardLevelSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, StateCount& value);
core::Json ToJson(const StateCount& value);
void ReadJson(const core::JsonReader& reader, ChallangePattern& value);
core::Json ToJson(const ChallangePattern& value);
void ReadJson(const core::JsonReader& reader, HardLevelSettings& value);
core::Json ToJson(const HardLevelSettings& value);

} // namespace foundation
