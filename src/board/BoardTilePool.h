#pragma once
// The board's cells, made ahead from the cell template and handed out switched on. Returned cells are
// switched off and kept under the pool's own object.
#include <functional>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace board {

class BoardTile;

class BoardTilePool {
public:
    // Six rows of five letters.
    static constexpr int kInitialSize = 30;
    using Maker = std::function<BoardTile&(engine::Transform& parent)>;

    BoardTilePool(engine::Transform& holder, Maker maker, int initialSize = kInitialSize);

    BoardTile& Spawn();
    // A cell the pool already holds is refused with a log line.
    void Despawn(BoardTile& tile);
    int FreeCount() const { return static_cast<int>(free_.size()); }
    int CreatedCount() const { return created_; }

private:
    BoardTile& Make();

    engine::ObjectRef<engine::Transform> holder_;
    Maker maker_;
    std::vector<engine::ObjectRef<BoardTile>> free_;
    int created_ = 0;
};

} // namespace board
