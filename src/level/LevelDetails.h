#pragma once
// One play's details; saved with the level in progress under these member names.
#include <cstdint>
#include <string>

#include "core/json/Json.h"

namespace level {

struct LevelDetails {
    std::int32_t letterCount = 0;
    std::int32_t step = 0;     // guess rows allowed
    std::u16string targetWord; // upper case; empty until chosen (assisted and hard levels)
    bool isHardLevel = false;
};

core::Json ToJson(const LevelDetails& details);
// Throws std::runtime_error on a member of the wrong type.
LevelDetails LevelDetailsFromJson(const core::Json& json);

} // namespace level
