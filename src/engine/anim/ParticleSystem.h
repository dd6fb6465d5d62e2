#pragma once
// A particle emitter simulated on the frame loop and drawn by the renderer as simple quads. It emits
// at a rate per second and in bursts at given times of its cycle (`duration` seconds, repeated while
// `looping`), up to `maxParticles` alive. Each particle starts at the emitter (within `shapeRadius`)
// moving at the start speed in a direction within `shapeAngle` degrees of the emitter's up, and
// lives for its start lifetime, falling with `gravityModifier` (1 = 9.81 units/s² down); its size and
// colour can change over its life. Random values come from a fixed seed, so runs repeat.
//
// Play, Stop, Pause, Clear and Restart act on the systems of child objects too unless told otherwise.
// After Stop (emitting only) the particles already out live on: isPlaying is false, IsAlive true
// until the last one has died. A system that does not loop keeps playing until its cycle is over and
// its last particle has died.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Sprite;

// A constant, or a random value between two.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    MinMaxColor() = default;
    MinMaxColor(Color constant) : min(constant), max(constant) {}
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int minCount = 0, maxCount = 0;
    int cycleCount = 1; // 0: every `repeatInterval` for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1;
    ParticleBurst() = default;
    ParticleBurst(float t, int count) : time(t), minCount(count), maxCount(count) {}
    ParticleBurst(float t, int lo, int hi, int cycles = 1, float interval = 0.01f)
        : time(t), minCount(lo), maxCount(hi), cycleCount(cycles), repeatInterval(interval) {}
};

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float startSize = 1;
    float size = 1; // edge of the quad, in units
    Color startColor = Color::white();
    Color color = Color::white();
    float rotation = 0; // degrees about z
    float angularVelocity = 0;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float age() const { return startLifetime - remainingLifetime; }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShape { Square, Circle };

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0}; // degrees
    MinMaxFloat rotationSpeed{0}; // degrees per second
    MinMaxColor startColor{Color::white()};
    float gravityModifier = 0;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    std::uint32_t randomSeed = 1;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape.
    float shapeAngle = 25; // spread about the emitter's up, degrees either side
    float shapeRadius = 0; // particles start within this distance of the emitter
    // Over the particle's life (0 at birth, 1 at death): a size factor and a colour blend.
    std::optional<AnimationCurve> sizeOverLifetime;
    std::optional<std::pair<Color, Color>> colorOverLifetime;
    // Drawing.
    ParticleShape shape = ParticleShape::Square;
    std::shared_ptr<Sprite> sprite; // drawn on each quad when set
    int sortingOrder = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Stop and clear, then play from the start.
    void Restart(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const;
    // Playing or holding particles (children too, unless told).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the present cycle.
    float time() const { return cycleTime_; }

    // What the renderer draws; positions are in the simulation space.
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    // One step of `seconds` (the frame loop does this each frame).
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename F> void ForTree(bool withChildren, F&& f);
    float Random(const MinMaxFloat& range);
    // `age`: how long before the end of the present step the particle was born.
    void EmitOne(float age);
    // Emits what falls in [from, to) of the cycle; `stepEnd` is where the step ends, for ages.
    void RunEmission(float from, float to, float stepEnd);

    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::vector<int> burstFired_; // cycles fired, per burst, in the present cycle
};

} // namespace engine
