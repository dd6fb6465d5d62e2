#pragma once
// The state of one letter on the board, the keyboard and the target-word row.
#include <cstdint>

#include "core/json/Json.h"

namespace level {

enum class TileStatus { None = 0, Wrong = 1, Correct = 2, WrongPlace = 3, CurrentRow = 4, Selected = 5 };

// The result of one letter. Made from a guess its character is upper case; `index` is its position in
// the guess and the target word (0 for a key's result rather than a position's).
struct TileDefinition {
    TileDefinition() = default;
    TileDefinition(char16_t character, TileStatus status, std::int32_t index)
        : status(status), character(character), index(index) {}
    // The members' own order, which the saved form and older callers use.
    TileDefinition(TileStatus status, char16_t character, std::int32_t index)
        : status(status), character(character), index(index) {}

    TileStatus status = TileStatus::None;
    char16_t character = 0;
    std::int32_t index = 0;

    friend bool operator==(const TileDefinition&, const TileDefinition&) = default;
};

// {"status":2,"character":"A","index":0}; a character is a one-letter string.
core::Json ToJson(const TileDefinition& tile);
// Throws std::runtime_error on a tile that is not of that shape.
TileDefinition TileFromJson(const core::Json& json);

} // namespace level
