/*
 * Runs a particle emitter in steps: Update passes the frame time to Simulate, which ages and moves
 * the living particles, then emits new ones for the stretch of cycle the step covers, then checks
 * whether the system has finished. Play arms the state that Simulate uses up (delay, cycle time,
 * emission carry, random seed), and RunEmission works out birth moments and leaves the creation to
 * EmitOne. New particles come after the movement pass because EmitOne already advances them to the
 * end of the step.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// A particle whose life is within this of zero is dead: sums of frame steps land just short.
constexpr float kLifeSlack = 1e-5f;
constexpr float kMinDuration = 0.0001f;
} // namespace

template <typename F> void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the cycle, the carry and the random sequence where they were. A system
        // that was paused after Stop merely lets its remaining particles go on; it takes another
        // Play to emit again.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.cycleTime_ = 0;
        ps.emitCarry_ = 0;
        ps.delayLeft_ = ps.startDelay;
        ps.burstFired_.assign(ps.bursts.size(), 0);
        // Reseeding here makes every fresh start draw the same sequence. Particles still alive
        // from an earlier run are left in place.
        ps.random_.seed(ps.randomSeed);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        // Must be reset along with playing_: a Play that follows would otherwise take its resume
        // branch and start nothing. Restart relies on this.
        ps.paused_ = false;
        ps.cycleTime_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (ps.playing_ || !ps.particles_.empty()) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
    Stop(withChildren, ParticleSystemStopBehavior::StopEmittingAndClear);
    Play(withChildren);
}

void ParticleSystem::Emit(int count) {
    // Age 0 means born at this instant. The maxParticles limit still applies, and a count of zero
    // or less emits nothing.
    for (int i = 0; i < count; ++i)
        EmitOne(0);
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emitting_ && !paused_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& ps) { return ps.playing_ || !ps.particles_.empty(); };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*ps)) return true;
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace == ParticleSystemSimulationSpace::Local
               ? transform().TransformPoint(particle.position)
               : particle.position;
}

float ParticleSystem::Random(const MinMaxFloat& range) {
    // A constant takes no number from the generator, so turning a constant into a range shifts all
    // later draws of a seeded run. The bounds may come in either order.
    if (range.min == range.max) return range.min;
    return std::uniform_real_distribution<float>(std::min(range.min, range.max),
                                                 std::max(range.min, range.max))(random_);
}

void ParticleSystem::EmitOne(float age) {
    // At the limit the new particle is dropped before any random draw; no older particle makes
    // room for it.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // Angle 0 points up and positive angles lean left. The order of the draws from here on decides
    // what a given seed produces, so reordering them changes the look of existing effects.
    const float angle = Random({-shapeAngle, shapeAngle}) * std::numbers::pi_v<float> / 180.0f;
    const Vector3 direction{-std::sin(angle), std::cos(angle), 0};
    const float spawnAngle = Random({0, 2 * std::numbers::pi_v<float>});
    // The square root spreads the particles evenly over the disc. Half the radius encloses a
    // quarter of the area, and a draw of 0.25 lands exactly there; without the root they would
    // crowd the centre.
    const float spawnDistance = shapeRadius > 0 ? shapeRadius * std::sqrt(Random({0, 1})) : 0.0f;
    const Vector3 offset{std::cos(spawnAngle) * spawnDistance, std::sin(spawnAngle) * spawnDistance, 0};
    const float speed = Random(startSpeed);
    if (simulationSpace == ParticleSystemSimulationSpace::Local) {
        p.position = offset;
        p.velocity = direction * speed;
    } else {
        // In world space the emitter's transform is applied once, at birth, so particles already
        // out do not follow when it moves.
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(direction) * speed;
    }
    p.startLifetime = std::max(Random(startLifetime), 0.0f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = p.size = Random(startSize);
    const float blend = startColor.min == startColor.max ? 0.0f : Random({0, 1});
    p.startColor = p.color = Color::Lerp(startColor.min, startColor.max, blend);
    p.rotation = Random(startRotation);
    p.angularVelocity = Random(rotationSpeed);
    // Born part-way through the step: it has already lived the rest of it.
    p.remainingLifetime -= age;
    p.position += p.velocity * age;
    p.rotation += p.angularVelocity * age;
    // A particle whose whole life fits in the part of the step already gone, or whose lifetime is
    // zero, is never stored.
    if (p.remainingLifetime > kLifeSlack) particles_.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to, float stepEnd) {
    // Rate: a particle each time the running count passes a whole number, at the moment it does.
    const float rate = std::max(rateOverTime, 0.0f);
    const float before = emitCarry_;
    emitCarry_ += rate * (to - from);
    // With rate 10, carry 0.4 and a step from 2.0 to 2.1 the count reaches 1.4: one particle, born
    // at 2.0 + (1 - 0.4) / 10 = 2.06, so 0.04 old at the step's end, and 0.4 is carried on. The
    // small addition accepts a sum that falls just short of a whole number. At rate 0 the carry
    // stays below one, so the division is not reached.
    const int n = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
    for (int j = 1; j <= n; ++j) {
        const float born = std::min(from + (static_cast<float>(j) - before) / rate, to);
        EmitOne(std::max(stepEnd - born, 0.0f));
    }
    emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(n));
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        int& fired = burstFired_[i];
        // The floor makes the time advance on each repeat; an unlimited burst with interval 0
        // would otherwise never leave the loop.
        const float interval = std::max(b.repeatInterval, 0.0001f);
        while (b.cycleCount == 0 || fired < b.cycleCount) {
            const float at = b.time + static_cast<float>(fired) * interval;
            // Both limits are exclusive: a burst exactly at `to` belongs to the next step. With
            // time 1, interval 0.5, duration 2.2 and no cycle limit it comes at 1, 1.5 and 2.
            if (at >= to || at >= duration) break;
            ++fired;
            if (at < from - 1e-6f) continue; // before this step (a burst added while playing)
            // A failed roll still uses up its repeat, since `fired` has already been raised.
            // Probability 1 draws no number.
            if (b.probability < 1 && Random({0, 1}) >= b.probability) continue;
            const int count =
                b.minCount == b.maxCount
                    ? b.minCount
                    : std::uniform_int_distribution<int>(std::min(b.minCount, b.maxCount),
                                                         std::max(b.minCount, b.maxCount))(random_);
            const float age = std::max(stepEnd - std::max(at, from), 0.0f);
            for (int k = 0; k < count; ++k)
                EmitOne(age);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || seconds <= 0) return;
    const float dt = seconds * simulationSpeed;

    // Local particles are turned with the emitter when drawn, so world down is first brought into
    // its space; a tilted emitter still drops them straight down.
    const Vector3 down = simulationSpace == ParticleSystemSimulationSpace::Local
                             ? transform().InverseTransformDirection({0, -1, 0})
                             : Vector3{0, -1, 0};
    const Vector3 pull = down * (kGravity * gravityModifier * dt);
    std::erase_if(particles_, [&](Particle& p) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= kLifeSlack) return true;
        // Velocity changes before position, so gravity already counts in the same step: at
        // modifier 1 and dt 0.1 a resting particle gains 0.981 and moves 0.0981.
        p.velocity += pull;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = p.startLifetime > 0 ? std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f) : 1.0f;
        p.size = sizeOverLifetime ? p.startSize * sizeOverLifetime->Evaluate(life) : p.startSize;
        p.color = colorOverLifetime
                      ? p.startColor * Color::Lerp(colorOverLifetime->first, colorOverLifetime->second, life)
                      : p.startColor;
        return false;
    });

    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // The part of the step left after the delay goes to emission: a delay of 0.05 and a
            // step of 0.1 leave 0.05. The delay is spent once per Play, not once per cycle.
            step = delayLeft_ > 0 ? 0 : -delayLeft_;
            delayLeft_ = std::max(delayLeft_, 0.0f);
        }
        // Emission times are measured in the cycle; `end` is where this step ends in the same measure,
        // which moves back a cycle each time the cycle wraps.
        const float cycle = std::max(duration, kMinDuration);
        float from = cycleTime_;
        float end = cycleTime_ + step;
        while (step > 0) {
            if (end < cycle - 1e-6f) {
                RunEmission(from, end, end);
                cycleTime_ = end;
                break;
            }
            // With a cycle of 5, a start at 4.9 and a step of 0.3, `end` is 5.2: this call covers
            // 4.9 to 5 with ages measured to 5.2, then the next turn covers 0 to 0.2.
            RunEmission(from, cycle, end);
            if (!looping) {
                emitting_ = false;
                cycleTime_ = cycle;
                break;
            }
            end -= cycle;
            from = 0;
            cycleTime_ = 0;
            // Lets every burst fire again in the new cycle. The rate carry is kept, so steady
            // emission runs on evenly across the wrap.
            std::fill(burstFired_.begin(), burstFired_.end(), 0);
            if (end <= 0) break;
        }
    }
    // A system that has stopped emitting counts as playing until its last particle is gone; a
    // looping one does not end by itself.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing playing_ as well makes the next enable begin a new run instead of continuing this
    // one.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    const auto& clock = gameObject().world().loop().clock();
    Simulate(static_cast<float>(useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()));
}

} // namespace engine
