#pragma once
// One criterion of a hard level's escape, or one letter of an answered row.
#include <cstdint>
#include <vector>

#include "foundation/config/HardLevelSettings.h"
#include "level/GameLevelSaveData.h"

namespace level {

using foundation::FoundIndexState;

struct FoundIndex {
    char16_t letter = 0;
    std::int32_t index = 0; // position in the word, from 0
    FoundIndexState state = FoundIndexState::True;

    friend bool operator==(const FoundIndex&, const FoundIndex&) = default;
};

// The level save keeps criteria in its own record; these move them across.
SavedFoundIndex ToSaved(const FoundIndex& foundIndex);
std::vector<SavedFoundIndex> ToSaved(const std::vector<FoundIndex>& foundIndices);
// A saved state outside 0..2 cannot be trusted: that criterion is dropped (logged).
std::vector<FoundIndex> FromSaved(const std::vector<SavedFoundIndex>& saved);

} // namespace level
