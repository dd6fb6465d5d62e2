#pragma once
// The star on one cell of the target-word row. Each wrong letter in its column knocks a piece off;
// the last piece takes the star with it. Collected, it drops its remaining pieces in quick succession
// and flies to the level screen's star chest.
#include <functional>
#include <memory>
#include <vector>

#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "level/GameLevelSaveData.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine
namespace board {
class TWDTile;
}

namespace store {

class StarChestSubBoardHandler;
class StarFlowHandler;

struct PieceSprite {
    std::shared_ptr<engine::Sprite> piece;         // the star once that many pieces are gone
    std::shared_ptr<engine::Sprite> pieceParticle; // the piece that falls off
};
struct DropPieceDetails {
    std::vector<PieceSprite> pieceSprites;
    int maxDropCount() const { return static_cast<int>(pieceSprites.size()); }
};

class StarChestSubBoardButton : public engine::Component {
public:
    static constexpr float kDropStepSeconds = 0.05f;

    // Set by the template.
    engine::ObjectRef<engine::RectTransform> pivot;
    engine::ObjectRef<engine::RectTransform> visual;
    engine::ObjectRef<engine::Image> image;
    std::vector<DropPieceDetails> dropPieceDetails;

    void Construct(StarFlowHandler* starFlowHandler) { _starFlowHandler = starFlowHandler; }
    // False (and nothing set) when no piece set fits the star's piece count.
    bool Set(board::TWDTile& tile, level::CollectionItemDetails& itemDetails, StarChestSubBoardHandler* handler);
    void Appear();
    void Disappear();
    void Hide();
    void Show();
    // True when the star is used up.
    bool DropAPiece();
    core::Task<void> DropAllPieces();
    core::Task<void> OnCollect(engine::Transform* target, std::function<void(double)> onStarReach);

    board::TWDTile* Tile() const { return tile.Get(); }
    level::CollectionItemDetails* ItemDetails() const { return itemDetails; }

private:
    const DropPieceDetails* currentPieceDetails = nullptr;
    engine::ObjectRef<board::TWDTile> tile;
    level::CollectionItemDetails* itemDetails = nullptr;
    StarChestSubBoardHandler* starChestSubBoardHandler = nullptr;
    StarFlowHandler* _starFlowHandler = nullptr;
};

} // namespace store
