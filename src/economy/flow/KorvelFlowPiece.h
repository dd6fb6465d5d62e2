#pragma once
// One flying currency piece: after its launch delay it pops to size with a random drift, spins,
// homes in on its target (the counter's icon, a point under the flow handler) and, within 100 units
// of it, raises OnKorvelReach once with the value it carries; then it fades into the target, or with
// shouldBounce hops off it and shrinks away, and is disposed. Positions are local positions under the
// flow handler, which covers the root canvas. The motion is computed in Update without allocating.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine
namespace ui {
class SoundService;
}

namespace economy {

class KorvelFlowPiece : public engine::Component, public core::IInjectable {
public:
    static constexpr float kReachDistance = 100;

    engine::ObjectRef<engine::Image> shadow; // may be absent
    engine::ObjectRef<engine::Image> image;
    std::string spawnSound = "KorvelSpawn";
    std::string reachSound = "KorvelReach";
    core::Event<double> OnKorvelReach;

    bool isReached = false;
    bool hasStarted = false;
    float moveSpeedFactor = 0;
    float xa = 0;
    float ya = 0;
    double korvelValue = 0;
    engine::Vector2 moveTarget{};
    float separateSpeedXA = 0;
    float separateSpeedYA = 0;
    float flowDelay = 0;
    engine::Color initialShadowColor = engine::Color::white();
    DistortedMovementSettings distortedMovementSettings;

    void Construct(core::Optional<ui::SoundService> soundService);
    void InjectFrom(core::DiContainer& container) override;

    // Waits `delay` seconds (scaled frame-loop time) at the settings' initial scale, then launches.
    // The wait ends quietly when the piece is destroyed or disposed first.
    core::Task<void> StartFlight(float delay, double value, engine::Vector2 target,
                                 DistortedMovementSettings settings);
    void SetVisual(const std::shared_ptr<engine::Sprite>& visualSprite);
    // Kills the piece's tweens; the pooled piece also goes back to its pool.
    virtual void Dispose();

protected:
    void Awake() override;
    void Update() override;
    // Stops a launch still waiting and the flight (used when the pool takes the piece back).
    void ResetFlight();

private:
    void Launch(double value, engine::Vector2 target);
    void Reach();
    void Hop();
    void PlaySound(const std::string& soundName) const;

    std::shared_ptr<ui::SoundService> soundService_;
    std::uint64_t flight_ = 0;
};

} // namespace economy
