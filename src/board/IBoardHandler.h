#pragma once
#include <cstdint>
#include <vector>

#include "level/TileDefinition.h"

namespace board {

// The board of the current level.
class IBoardHandler {
public:
    virtual ~IBoardHandler() = default;
    // False until a second-chance row has been added.
    virtual bool IsReady() const = 0;
    // `steps` rows of `letterCount` tiles; the saved rows of `history` shown first, the row after them
    // active.
    virtual void PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                              const std::vector<std::vector<level::TileDefinition>>* history) = 0;
};

} // namespace board
