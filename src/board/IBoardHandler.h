#pragma once
#include <cstdint>
#include <vector>

#include "level/TileDefinition.h"

namespace board {

// The board of the current level, as the level core drives it.
class IBoardHandler {
public:
    virtual ~IBoardHandler() = default;
    // `steps` rows of `letterCount` cells; the saved rows of `history` (fewer than `steps`, may be
    // null) shown at once, the row after them the current one.
    virtual void PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                              const std::vector<std::vector<level::TileDefinition>>* history) = 0;
    // Shakes every cell of every row.
    virtual void ShakeBoard() = 0;
    // False until a second chance's extra row has been added.
    virtual bool IsReady() const = 0;
};

} // namespace board
