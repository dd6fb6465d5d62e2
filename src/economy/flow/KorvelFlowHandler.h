#pragma once
// The scene's spawner of flying currency pieces. Its object covers the root canvas, and the pieces
// fly as its children, in the root canvas's local space. A flow of total T in N pieces launches them
// from the start point at most maxTimeStep apart (and within timeToGenerate in all); each piece
// carries T / N made whole, the first T mod N pieces one more. When the last piece of a flow lands
// the flow's onComplete runs, then, for every piece, OnKorvelReach tells the panels (value, target).
#include <cstdint>
#include <functional>
#include <optional>

#include "core/events/Event.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "economy/flow/PoolableKorvelFlowPiece.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace economy {

class KorvelFlowHandler : public engine::Component {
public:
    using Movement = std::optional<DistortedMovementSettings>;
    using Factory = PoolableKorvelFlowPiece::Factory;

    core::Event<double, engine::Transform*> OnKorvelReach;
    // The root canvas's rectangle, taken when the handler wakes.
    engine::ObjectRef<engine::RectTransform> rootRect;

    // The piece count from the per-piece value and the cap, then as below.
    void SpawnKorvelFlow(double totalValue, double korvelPerPoint, std::uint32_t maxKorvel, engine::Vector2 start,
                         engine::Transform& target, Factory& factory, std::function<void()> onComplete,
                         Movement distortedMovementSettings = {});
    void SpawnKorvelFlowDistorted(double totalValue, double korvelPerPoint, std::uint32_t maxKorvel,
                                  engine::Vector2 start, engine::Transform& target, Factory& factory,
                                  std::function<void()> onComplete, Movement distortedMovementSettings = {});
    // Exactly `korvelAmount` pieces; none (and no onComplete) for 0. A piece the factory cannot make
    // is skipped, and that flow never completes.
    void SpawnKorvelFlow(double totalValue, std::uint32_t korvelAmount, engine::Vector2 start,
                         engine::Transform& target, Factory& factory, std::function<void()> onComplete,
                         Movement distortedMovementSettings = {});

    static double VariableKorvelAmount(double totalValue, double korvelPerPoint);
    // A world position as a point of the root canvas (its depth taken as 0).
    engine::Vector2 TransformToScreenPosition(engine::Vector3 position) const;
    // How many pieces fly under this handler or wait there to launch.
    std::size_t PiecesInFlight() const;

protected:
    void Awake() override;

private:
    struct Flow;
};

} // namespace economy
