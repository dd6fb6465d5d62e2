#pragma once
// Flies collected stars across the level screen into its star chest, one pooled piece each.
#include <functional>
#include <memory>

#include "economy/flow/DistortedMovementSettings.h"
#include "engine/scene/Component.h"

namespace core {
class DiContainer;
}
namespace engine {
class Transform;
}
namespace economy {
class KorvelFlowPiece;
class KorvelPiecePool;
} // namespace economy

namespace store {

class StarFlowHandler : public engine::Component {
public:
    static constexpr const char* PieceTemplate = "StarFlowPiece";
    static constexpr std::size_t kPoolSize = 2;

    ~StarFlowHandler() override;
    // Pieces come from a pool of kPoolSize injected from `container`.
    void Construct(std::weak_ptr<core::DiContainer> container);

    void SpawnHintFlowPiece(engine::Transform& spawnTransform, engine::Transform& targetPos,
                            std::function<void(double)> onKorvelReach);
    void DoFlowMovement(economy::KorvelFlowPiece& objectToMove, engine::Transform& start, engine::Transform& target,
                        std::optional<economy::DistortedMovementSettings> settings = {});

    // The flight of a star when none is given.
    static economy::DistortedMovementSettings StarFlightSettings();

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<economy::KorvelPiecePool> _starFlowPieceFactory;
};

} // namespace store
