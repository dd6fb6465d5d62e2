/*
 * Moves one currency piece frame by frame from launch to landing and then takes it off the screen.
 * StartFlight stores the settings and waits, Launch draws the random drift, and Update adds the
 * drift and a growing pull towards the target until Reach reports the value. From there Update
 * fades the piece out, or, when it bounces, tweens carry it to the target and Hop finishes it;
 * both ways end in Dispose. hasStarted says whether Update drives the piece, isReached which half
 * of the flight it is in, and flight_ which launch is current.
 */
#include "economy/flow/KorvelFlowPiece.h"

#include <algorithm>
#include <cmath>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/DelayThen.h"
#include "engine/haptics/Haptics.h"
#include "engine/loop/FrameLoop.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "ui/audio/SoundService.h"

namespace economy {
namespace {

using engine::Vector3;

Vector3 Flat(engine::Vector2 v, float z) {
    return Vector3(v.x, v.y, z);
}

void Turn(engine::Image* image, float degrees) {
    if (!image) return;
    auto& t = image->transform();
    t.setLocalRotationZ(t.localRotationZ() + degrees);
}

} // namespace

void KorvelFlowPiece::Construct(core::Optional<ui::SoundService> soundService) {
    soundService_ = soundService.Ptr();
}

void KorvelFlowPiece::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void KorvelFlowPiece::Awake() {
    // The fade eats away the shadow's alpha, so the starting colour is kept for Launch to restore
    // when the piece is used again.
    if (auto* s = shadow.Get()) initialShadowColor = s->color();
}

void KorvelFlowPiece::SetVisual(const std::shared_ptr<engine::Sprite>& visualSprite) {
    if (auto* s = shadow.Get()) s->setSprite(visualSprite);
    if (auto* i = image.Get()) i->setSprite(visualSprite);
}

core::Task<void> KorvelFlowPiece::StartFlight(float delay, double value, engine::Vector2 target,
                                              DistortedMovementSettings settings) {
    distortedMovementSettings = settings;
    transform().setLocalScale(settings.initialScale);
    // The waiting launch remembers this number and runs only while it still matches. If flight 3
    // is waiting and ResetFlight moves the counter to 4, its launch is dropped, and the next
    // StartFlight takes 5.
    const std::uint64_t flight = ++flight_;
    engine::ObjectRef<KorvelFlowPiece> self(this);
    return core::Tasks::DelayThen(delay, GetCancellationTokenOnDestroy(), [self, flight, value, target] {
        // A piece taken back (or reused) meanwhile does not launch for the old flight.
        if (self && self->flight_ == flight) self->Launch(value, target);
    });
}

void KorvelFlowPiece::Launch(double value, engine::Vector2 target) {
    const auto& s = distortedMovementSettings;
    isReached = false;
    hasStarted = true;
    separateSpeedXA = s.separateSpeedXA;
    separateSpeedYA = s.separateSpeedYA;
    flowDelay = engine::Random::Range(s.minFlowDelay, s.maxFlowDelay);
    moveSpeedFactor = 0;
    korvelValue = value;
    moveTarget = target;
    xa = engine::Random::Range(s.minXA, s.maxXA);
    ya = engine::Random::Range(s.minYA, s.maxYA);
    if (auto* sh = shadow.Get()) sh->setColor(initialShadowColor);
    engine::haptics::Haptics::Pulse(engine::haptics::HapticType::Selection);
    PlaySound(spawnSound);
}

void KorvelFlowPiece::Update() {
    if (!hasStarted) return;
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    const auto& s = distortedMovementSettings;
    auto& t = transform();
    // The pull grows by 0.6 a second, reaching full strength about 1.7 seconds after launch. It
    // grows during flowDelay too, so a piece held back for 0.5 seconds starts homing at 0.3 of
    // full speed.
    if (moveSpeedFactor < 1) moveSpeedFactor = std::clamp(moveSpeedFactor + dt * 0.6f, 0.0f, 1.0f);

    Vector3 position = t.localPosition();
    // The target takes the piece's own depth, so distances are measured in the plane and homing
    // leaves z alone.
    const Vector3 target = Flat(moveTarget, position.z);
    if (isReached) {
        if (s.shouldBounce) return; // the hop's tweens move it now
        // Each frame covers 0.3 of what is left, so the gap shrinks to 0.7 of itself and never
        // quite closes; the threshold below ends it. A scale 1 away from fadeOutScale gets there
        // in 11 frames.
        const Vector3 scale = Vector3::Lerp(t.localScale(), s.fadeOutScale, 0.3f);
        t.setLocalScale(scale);
        t.setLocalPosition(Vector3::Lerp(position, target, 0.3f));
        if (auto* sh = shadow.Get()) {
            const auto c = sh->color();
            sh->setColor(c.WithAlpha(c.a * 0.8f));
        }
        if ((scale - s.fadeOutScale).magnitude() < 0.025f) {
            t.setLocalPosition(target);
            t.setLocalScale(s.fadeOutScale);
            // Cleared before Dispose because the base Dispose only kills tweens; Update must not
            // go on fading a finished piece.
            hasStarted = false;
            Dispose();
        }
        return;
    }

    t.setLocalScale(Vector3::Lerp(t.localScale(), Vector3(s.scale, s.scale, s.scale), 0.2f));
    position.x += xa * dt * 1200;
    position.y += ya * dt * 1200;
    if (s.hasRotationAnimation) {
        // The spin follows the sideways drift: its sign sets the direction, and it slows as xa
        // decays.
        const float degrees = dt * xa * 600;
        Turn(image.Get(), degrees);
        Turn(shadow.Get(), degrees);
    }
    // Two dampings multiply: one scaled by frame time and the separate speed, one fixed per frame.
    // The fixed part alone leaves 0.78 of xa but 0.60 of ya after 10 frames, so the vertical drift
    // dies out sooner.
    xa = xa * std::pow(0.99f, dt * separateSpeedXA) * 0.975f;
    ya = ya * std::pow(0.99f, dt * separateSpeedYA) * 0.95f;
    const float angle = std::atan2(target.y - position.y, target.x - position.x);
    flowDelay -= dt;
    if (flowDelay <= 0) {
        // At full pull, speedFactor 1 and 60 frames a second this is 30 units a frame. Keep it
        // well below the reach distance of 100, or a piece could step across the target without
        // being noticed.
        const float step = s.speedFactor * dt * moveSpeedFactor * 1800;
        position.x += std::cos(angle) * step;
        position.y += std::sin(angle) * step;
    }
    t.setLocalPosition(position);
    // Checked after the new position is stored, since Reach may start a tween from it.
    if ((target - position).magnitude() < kReachDistance) Reach();
}

// Reports the value as soon as the piece is near, before it touches the target. A bouncing piece
// clears hasStarted so that Update and the tween do not both move it; a fading one keeps it set
// because Update does the fade. Either way the distance check is not run again, which keeps the
// event to one per flight.
void KorvelFlowPiece::Reach() {
    const auto& s = distortedMovementSettings;
    if (s.shouldBounce) {
        const Vector3 target = Flat(moveTarget, transform().localPosition().z);
        engine::ObjectRef<KorvelFlowPiece> self(this);
        engine::DOLocalMove(transform(), target, 1000)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetId(&gameObject())
            .OnComplete([self] {
                if (self) self->Hop();
            });
        hasStarted = false;
    }
    isReached = true;
    engine::haptics::Haptics::Pulse(engine::haptics::HapticType::Selection);
    PlaySound(reachSound);
    OnKorvelReach.Invoke(korvelValue);
}

void KorvelFlowPiece::Hop() {
    // With d = 120 to the right, the path runs through (60, 60) and ends at (120, 0), relative to
    // the landing point.
    const float d = engine::Random::Range(100.0f, 180.0f);
    const float side = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
    // Relative to where the piece is: up and over to one side.
    engine::DOLocalPath(transform(), {Vector3(side * d / 2, d / 2, 0), Vector3(side * d, 0, 0)}, 1000,
                        engine::PathType::CatmullRom, 10)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(&gameObject());
    engine::ObjectRef<KorvelFlowPiece> self(this);
    // The end of the shrink decides when the piece is done; Dispose then stops the path wherever
    // it has got to.
    engine::DOScale(transform(), 0.0f, 10)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(&gameObject())
        .OnComplete([self] {
            if (!self) return;
            core::Log::Debug("Disposed Game");
            self->Dispose();
        });
}

void KorvelFlowPiece::Dispose() {
    // The tweens started here carry the game object as their id, so one call stops them all. A new
    // tween needs the same id, or it would go on moving a piece that was taken back.
    engine::Tween::Kill(&gameObject());
}

void KorvelFlowPiece::ResetFlight() {
    ++flight_;
    hasStarted = false;
    isReached = false;
}

void KorvelFlowPiece::PlaySound(const std::string& soundName) const {
    if (soundService_ && !soundName.empty()) soundService_->Play(soundName);
}

} // namespace economy
