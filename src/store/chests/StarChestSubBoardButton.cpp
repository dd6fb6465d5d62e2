/*
 * Plays out the life of one star on a target-word cell: it is attached, loses pieces, and is used
 * up or collected. Set picks the picture set and keeps a pointer to the saved details, which
 * DropAPiece then advances, so the count on the star and in the saved level are the same number.
 * OnCollect runs DropAllPieces first, whose last DropAPiece destroys this object, and only then
 * starts the flight from the cell. Code after that point may use only what was copied beforehand.
 */
#include "store/chests/StarChestSubBoardButton.h"

#include "board/TargetWordDemonstrator.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "store/chests/StarChestSubBoardHandler.h"
#include "store/chests/StarFlowHandler.h"

namespace store {

bool StarChestSubBoardButton::Set(board::TWDTile& cell, level::CollectionItemDetails& details,
                                  StarChestSubBoardHandler* handler) {
    currentPieceDetails = nullptr;
    // The match is exact: a maxCount of 3 needs a set with three entries. The kept pointer aims
    // into dropPieceDetails, so that vector must not change while the star stands.
    for (const auto& set : dropPieceDetails)
        if (set.maxDropCount() == details.maxCount) {
            currentPieceDetails = &set;
            break;
        }
    // A star must never show half-built: without pieces for its count there is no star.
    if (!currentPieceDetails || details.currentCount < 0 || details.currentCount >= details.maxCount) return false;
    tile = &cell;
    // Points at the caller's list entry, not a copy. The entry must stay at its address for as
    // long as the star lives.
    itemDetails = &details;
    starChestSubBoardHandler = handler;
    cell.SetStar(true);
    transform().SetParent(&cell.transform(), false);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        engine::StretchToParent(*rect);
        rect->setAnchoredPosition({0, 0});
        rect->setSizeDelta({0, 0});
    }
    // A resumed star shows its saved damage: with currentCount 1 it starts on pieceSprites[1].
    if (auto* picture = image.Get())
        picture->setSprite(currentPieceDetails->pieceSprites[static_cast<std::size_t>(details.currentCount)].piece);
    return true;
}

void StarChestSubBoardButton::Appear() {
    if (auto* p = pivot.Get()) engine::DOScale(*p, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetId(engine::TweenId(this));
}

void StarChestSubBoardButton::Disappear() {
    if (auto* cell = tile.Get()) cell->SetStar(false);
    engine::Tween::Kill(engine::TweenId(this));
    engine::Object::Destroy(gameObject());
}

void StarChestSubBoardButton::Hide() {
    // Only the visual is switched off, so a hidden star keeps its count and can still lose pieces
    // or be collected.
    if (auto* v = visual.Get()) v->gameObject().SetActive(false);
}

void StarChestSubBoardButton::Show() {
    if (auto* v = visual.Get()) v->gameObject().SetActive(true);
}

bool StarChestSubBoardButton::DropAPiece() {
    // True here tells DropAllPieces to stop, since there is nothing left to drop.
    if (!itemDetails || !currentPieceDetails || itemDetails->isCollected) return true;
    const auto index = static_cast<std::size_t>(itemDetails->currentCount);
    if (auto* cell = tile.Get(); cell && index < currentPieceDetails->pieceSprites.size()) {
        // The falling piece becomes a sibling of the cell rather than a child of the star, so it
        // survives when the last drop destroys the star.
        auto* parent = cell->transform().parent();
        auto& piece = engine::MakeUiElement("StarDropPiece", parent ? *parent : cell->transform(), {0, 0}, {60, 60});
        piece.setLocalPosition(cell->transform().localPosition());
        auto& pieceImage = piece.gameObject().AddComponent<engine::Image>();
        pieceImage.setRaycastTarget(false);
        const auto sprite = currentPieceDetails->pieceSprites[index].pieceParticle;
        pieceImage.setSprite(sprite);
        auto& drop = piece.gameObject().AddComponent<board::StarDropPieceView>();
        drop.image = &pieceImage;
        drop.Drop(itemDetails->currentCount, currentPieceDetails->maxDropCount(), sprite);
    }
    // With maxCount 3, counts 1 and 2 swap the picture and return false; reaching 3 marks the star
    // collected and removes it.
    ++itemDetails->currentCount;
    if (itemDetails->currentCount < itemDetails->maxCount) {
        if (auto* picture = image.Get())
            picture->setSprite(
                currentPieceDetails->pieceSprites[static_cast<std::size_t>(itemDetails->currentCount)].piece);
        return false;
    }
    itemDetails->isCollected = true;
    // Read before Disappear, which hands this object over for destruction.
    auto* handler = starChestSubBoardHandler;
    Disappear();
    if (handler) handler->RemoveStar(this);
    return true;
}

core::Task<void> StarChestSubBoardButton::DropAllPieces() {
    engine::ObjectRef<StarChestSubBoardButton> self(this);
    if (!currentPieceDetails || !itemDetails) co_return;
    const int max = currentPieceDetails->maxDropCount();
    for (int i = itemDetails->currentCount; i < max; ++i) {
        if (!self) co_return;
        const bool usedUp = DropAPiece();
        if (usedUp) co_return;
        co_await core::Tasks::Delay(kDropStepSeconds);
    }
}

core::Task<void> StarChestSubBoardButton::OnCollect(engine::Transform* target, std::function<void(double)> onStarReach) {
    // The flight starts at the cell, which outlives the star's own object.
    engine::ObjectRef<board::TWDTile> cell = tile;
    // Copied to locals because the star is gone once its last piece has dropped.
    auto* flow = _starFlowHandler;
    engine::ObjectRef<engine::Transform> destination(target);
    auto drops = DropAllPieces();
    co_await drops;
    if (!flow || !cell || !destination) {
        // Nothing to fly with: the star still arrives, or the level end would wait for it forever.
        if (onStarReach) onStarReach(0);
        co_return;
    }
    flow->SpawnHintFlowPiece(cell->transform(), *destination, std::move(onStarReach));
}

} // namespace store
