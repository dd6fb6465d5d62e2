#pragma once
// The board's templates, drawn from code: a cell (background, one status image per letter state, the
// letter) and a row.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace board {

struct BoardScene;
class BoardRow;
class BoardTile;

// Cell side in world units.
inline constexpr float kBoardCellSize = 0.78f;

BoardTile& MakeBoardCell(engine::Transform& parent);
BoardRow& MakeBoardRow(engine::Transform& parent);

// The board's objects under `root`: a themed backdrop, the board's root with its scroller resting at
// `restY` (both borders there), the rows' parent and the holder of spare cells (`poolHolder`).
std::shared_ptr<BoardScene> BuildBoardObjects(engine::GameObject& root, float restY,
                                              engine::Transform*& poolHolder);

} // namespace board
