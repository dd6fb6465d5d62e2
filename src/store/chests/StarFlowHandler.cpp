/*
 * Sends a star from one transform to another with a pooled piece and reports its arrival through a
 * callback. Construct must run first to fill the pool; without a pool or a free piece the callback
 * is called at once with 0, so a caller waiting for the landing is not left hanging.
 */
#include "store/chests/StarFlowHandler.h"

#include "core/log/Log.h"
#include "economy/flow/KorvelFlowPiece.h"
#include "economy/flow/KorvelPiecePool.h"
#include "engine/scene/GameObject.h"
#include "store/chests/ChestArt.h"

namespace store {

// Defined here because the header only forward-declares KorvelPiecePool, and unique_ptr needs the
// full type to delete it.
StarFlowHandler::~StarFlowHandler() = default;

void StarFlowHandler::Construct(std::weak_ptr<core::DiContainer> container) {
    _starFlowPieceFactory =
        std::make_unique<economy::KorvelPiecePool>(PieceTemplate, &transform(), std::move(container), StarSprite(0, 1));
    _starFlowPieceFactory->Resize(kPoolSize);
}

void StarFlowHandler::OnDestroy() {
    if (_starFlowPieceFactory) _starFlowPieceFactory->Dispose();
}

economy::DistortedMovementSettings StarFlowHandler::StarFlightSettings() {
    // Fields not set here keep the struct's own defaults.
    economy::DistortedMovementSettings s;
    s.timeToGenerate = 0;
    s.hasRotationAnimation = true;
    s.minXA = 0;
    s.maxXA = -1;
    s.minYA = -1.5f;
    s.maxYA = -1;
    s.scale = 1;
    s.speedFactor = 2;
    s.fadeOutScale = {0, 0, 0};
    return s;
}

void StarFlowHandler::SpawnHintFlowPiece(engine::Transform& spawnTransform, engine::Transform& targetPos,
                                         std::function<void(double)> onKorvelReach) {
    // Stays null both without a pool and when Spawn throws, so one check below covers the two
    // cases.
    std::shared_ptr<economy::PoolableKorvelFlowPiece> piece;
    try {
        if (_starFlowPieceFactory) piece = _starFlowPieceFactory->Spawn();
    } catch (const std::exception& e) {
        core::Log::ErrorF("StarFlowHandler: no star piece ({}); the star lands at once", e.what());
    }
    if (!piece) {
        if (onKorvelReach) onKorvelReach(0);
        return;
    }
    // The piece drops its listeners when its pool takes it back.
    piece->OnKorvelReach.Add([reach = std::move(onKorvelReach)](double value) {
        if (reach) reach(value);
    }).Forget();
    DoFlowMovement(*piece, spawnTransform, targetPos);
}

void StarFlowHandler::DoFlowMovement(economy::KorvelFlowPiece& objectToMove, engine::Transform& start,
                                     engine::Transform& target,
                                     std::optional<economy::DistortedMovementSettings> settings) {
    const auto movement = settings ? *settings : StarFlightSettings();
    // Reparented and drawn last among its siblings, so the star passes over the others on this
    // layer.
    objectToMove.transform().SetParent(&transform(), true);
    objectToMove.transform().SetAsLastSibling();
    // Start and target may hang under different parents, so both are turned into this layer's
    // local space before the flight.
    const auto from = transform().InverseTransformPoint(start.position());
    const auto to = transform().InverseTransformPoint(target.position());
    objectToMove.transform().setLocalPosition({from.x, from.y, 0});
    objectToMove.StartFlight(0, 0, {to.x, to.y}, movement).Forget();
}

} // namespace store
