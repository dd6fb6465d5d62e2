#pragma once
// The board's bindings in the level scene: its scene data, the cell pool (filled at once), the row
// factory, the board handler under its interface, its colours, and the ads and analytics of answers.
#include <memory>

#include "board/BoardScene.h"

namespace core {
class DiContainer;
}

namespace board {

struct BoardInstaller {
    // `poolHolder` keeps the cells that are not on the board.
    static void Install(core::DiContainer& container, std::shared_ptr<BoardScene> scene,
                        engine::Transform& poolHolder);
};

} // namespace board
