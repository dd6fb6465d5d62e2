#pragma once
// The state of one letter on the board, the keyboard and the target-word row.
#include <cstdint>

#include "core/json/Json.h"

namespace level {

enum class TileStatus { None = 0, Wrong = 1, Correct = 2, WrongPlace = 3, CurrentRow = 4, Selected = 5 };

struct TileDefinition {
    TileStatus status = TileStatus::None;
    char16_t character = 0; // upper case
    std::int32_t index = 0; // position in the row, from 0

    friend bool operator==(const TileDefinition&, const TileDefinition&) = default;
};

// {"status":2,"character":"A","index":0}; a character is a one-letter string.
core::Json ToJson(const TileDefinition& tile);
// Throws std::runtime_error on a tile that is not of that shape.
TileDefinition TileFromJson(const core::Json& json);

} // namespace level
