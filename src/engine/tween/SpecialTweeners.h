#pragma once
// Tweens whose value follows a shape rather than a straight line: punches and shakes (a run of offsets
// around the start value that ends back on it), jumps (arcs on the way to an end point) and paths
// (through waypoints). All work on three components; two-component targets pass z through.
#include <functional>
#include <random>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/Tweeners.h"

namespace engine::detail {

using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(Vector3)>;

class VibrationTweener final : public TweenerCore {
public:
    // A punch towards `direction` and back, swinging `vibrato` times per second; `elasticity` (0..1) is
    // how far each swing goes past the start value.
    static std::shared_ptr<VibrationTweener> Punch(Vector3Getter getter, Vector3Setter setter,
                                                   Vector3 direction, float duration, int vibrato,
                                                   float elasticity);
    // Random offsets within `strength` per axis; each turns by 180 degrees give or take `randomness`
    // from the last; with `fadeOut` they shrink to nothing.
    static std::shared_ptr<VibrationTweener> Shake(Vector3Getter getter, Vector3Setter setter, float duration,
                                                   Vector3 strength, int vibrato, float randomness,
                                                   bool fadeOut, std::mt19937& random);

    VibrationTweener(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> offsets,
                     std::vector<double> durations);

    const std::vector<Vector3>& offsets() const { return offsets_; }

protected:
    bool Startup() override;
    bool Evaluate() override;
    void ReleaseValues() override;

private:
    Vector3Getter getter_;
    Vector3Setter setter_;
    std::vector<Vector3> offsets_;
    std::vector<double> durations_;
    Vector3 start_;
};

class JumpTweener final : public TweenerCore {
public:
    JumpTweener(Vector3Getter getter, Vector3Setter setter, Vector3 endValue, float jumpPower, int numJumps,
                float duration);

protected:
    bool Startup() override;
    bool Evaluate() override;
    void ReleaseValues() override;

private:
    Vector3Getter getter_;
    Vector3Setter setter_;
    Vector3 endRaw_, start_, end_;
    float power_;
    int jumps_;
};

class PathTweener final : public TweenerCore {
public:
    PathTweener(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> waypoints, float duration,
                PathType type, int resolution);

    // Length of the path once it has started (0 before).
    double length() const { return lengths_.empty() ? 0 : lengths_.back(); }

protected:
    bool Startup() override;
    bool Evaluate() override;
    void ReleaseValues() override;

private:
    Vector3Getter getter_;
    Vector3Setter setter_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    std::vector<Vector3> points_; // the sampled curve, from the start value on
    std::vector<double> lengths_; // distance along it to each sample
};

} // namespace engine::detail
