#pragma once
// The board's scene data: the scroller on the board's root, the rows' parent and the row and cell
// templates. The level scene builds them; the board's installer binds what is made from them.
#include <functional>
#include <memory>

#include "engine/scene/ObjectRef.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace board {

class BoardRow;
class BoardScrollController;
class BoardTile;
class BoardTilePool;

struct BoardScene {
    engine::ObjectRef<BoardScrollController> scroller;
    engine::ObjectRef<engine::Transform> rowsParent;
    // The backdrop behind the board, in the theme's background colour.
    engine::ObjectRef<engine::SpriteRenderer> background;
    std::function<BoardRow&(engine::Transform& parent)> rowTemplate;
    std::function<BoardTile&(engine::Transform& parent)> cellTemplate;
};

// Makes a new row from the row template under the rows' parent, its cells from the pool.
class BoardRowFactory {
public:
    BoardRowFactory(std::shared_ptr<BoardScene> scene, std::shared_ptr<BoardTilePool> pool)
        : scene_(std::move(scene)), pool_(std::move(pool)) {}
    // Null when the scene's parts are gone.
    BoardRow* Create();

private:
    std::shared_ptr<BoardScene> scene_;
    std::shared_ptr<BoardTilePool> pool_;
};

} // namespace board
