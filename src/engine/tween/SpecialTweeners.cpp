/*
 * Works out the values of tweens that vibrate, hop or follow a path. Startup reads the start value
 * through the getter, and Evaluate derives the current value from it and passes that to the
 * setter. Punch and Shake differ only in the offsets and segment lengths they prepare, which one
 * Evaluate plays back. Both steps look at the target first, because getter and setter may point
 * into it. ReleaseValues drops the two functions, so neither step can be used after it.
 */
#include "engine/tween/SpecialTweeners.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::detail {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vector3 ClampMagnitude(Vector3 v, float max) {
    const float m = v.magnitude();
    return m > max && m > 0 ? v * (max / m) : v;
}

Vector3 SnapIf(bool snap, Vector3 v) {
    return snap ? TweenValueTraits<Vector3>::Snap(v) : v;
}

// Cycle lengths that grow towards the end (a swing slows down as it fades) or stay equal, scaled to add
// up to `duration`.
std::vector<double> SegmentDurations(int count, float duration, bool growing) {
    std::vector<double> d(count);
    for (int i = 0; i < count; ++i)
        d[i] = growing ? duration * (i + 1.0) / count : duration / count;
    // With 4 growing segments over 1 s the raw lengths 0.25, 0.5, 0.75 and 1 add up to 2.5, so
    // scaling makes them 0.1, 0.2, 0.3 and 0.4.
    const double sum = std::accumulate(d.begin(), d.end(), 0.0);
    if (sum > 0)
        for (auto& x : d)
            x *= duration / sum;
    return d;
}

// At least two, because the last segment is the way back to the start value and one alone would
// show no swing. A vibrato of 10 over 0.15 s gives 1.5, cut to 1 and raised to 2.
int SwingCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(vibrato * duration));
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

std::shared_ptr<VibrationTweener> VibrationTweener::Punch(Vector3Getter getter, Vector3Setter setter,
                                                          Vector3 direction, float duration, int vibrato,
                                                          float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int count = SwingCount(vibrato, duration);
    float strength = direction.magnitude();
    const float decay = strength / count;
    std::vector<Vector3> offsets(count);
    // With a direction of length 10, 5 segments and elasticity 1, the swings are 10, -8, 6, -4 and
    // 0 along it. The loop leaves the last offset at zero, which brings the value back to the
    // start.
    for (int i = 0; i < count - 1; ++i) {
        if (i == 0)
            offsets[i] = direction;
        else if (i % 2 != 0)
            offsets[i] = -ClampMagnitude(direction, strength * elasticity);
        else
            offsets[i] = ClampMagnitude(direction, strength);
        strength -= decay;
    }
    return std::make_shared<VibrationTweener>(std::move(getter), std::move(setter), std::move(offsets),
                                              SegmentDurations(count, duration, true));
}

std::shared_ptr<VibrationTweener> VibrationTweener::Shake(Vector3Getter getter, Vector3Setter setter,
                                                          float duration, Vector3 strength, int vibrato,
                                                          float randomness, bool fadeOut,
                                                          std::mt19937& random) {
    const int count = SwingCount(vibrato, duration);
    std::uniform_real_distribution<float> full(0.0f, 360.0f);
    // When randomness is negative, fabs keeps the lower bound from passing the upper one, which
    // the distribution does not allow.
    std::uniform_real_distribution<float> turn(-std::fabs(randomness), std::fabs(randomness));
    // One angle drives x and y (a direction in the plane), another drives z.
    float planar = full(random);
    float depth = full(random);
    std::vector<Vector3> offsets(count);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            planar = planar - 180 + turn(random);
            depth = depth - 180 + turn(random);
        }
        // Over 5 segments the factors are 1, 0.8, 0.6 and 0.4; the last offset stays zero even
        // without fading.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
        offsets[i] =
            Vector3(strength.x * std::cos(planar * kDegToRad), strength.y * std::sin(planar * kDegToRad),
                    strength.z * std::cos(depth * kDegToRad)) *
            fade;
    }
    return std::make_shared<VibrationTweener>(std::move(getter), std::move(setter), std::move(offsets),
                                              SegmentDurations(count, duration, fadeOut));
}

VibrationTweener::VibrationTweener(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> offsets,
                                   std::vector<double> durations)
    : getter_(std::move(getter)), setter_(std::move(setter)), offsets_(std::move(offsets)),
      durations_(std::move(durations)) {
    // Summed from the member, since the parameter has been moved from. Evaluate indexes both lists
    // with one k, so they must have equal length.
    duration = std::accumulate(durations_.begin(), durations_.end(), 0.0);
}

bool VibrationTweener::Startup() {
    if (!target.IsAlive()) return false;
    start_ = getter_();
    return true;
}

bool VibrationTweener::Evaluate() {
    double t = CurvePosition(cycle, cyclePos);
    std::size_t k = 0;
    // With lengths 0.1, 0.2, 0.3 and 0.4, t = 0.35 ends in segment 2 with 0.05 left. The bound on
    // k keeps rounding at the very end from stepping past the last segment.
    while (k + 1 < durations_.size() && t > durations_[k]) {
        t -= durations_[k];
        ++k;
    }
    Vector3 offset;
    if (!durations_.empty()) {
        // Each swing has the whole tween's ease.
        const Vector3 from = k == 0 ? Vector3() : offsets_[k - 1];
        offset = from + (offsets_[k] - from) * EaseShare(std::min(t, durations_[k]), durations_[k]);
        if (complete) offset = offsets_.back();
    }
    if (!target.IsAlive()) return false;
    setter_(SnapIf(snapping, start_ + offset));
    return true;
}

void VibrationTweener::ReleaseValues() {
    getter_ = nullptr;
    setter_ = nullptr;
}

JumpTweener::JumpTweener(Vector3Getter getter, Vector3Setter setter, Vector3 endValue, float jumpPower,
                         int numJumps, float seconds)
    : getter_(std::move(getter)), setter_(std::move(setter)), endRaw_(endValue), power_(jumpPower),
      jumps_(std::max(1, numJumps)) {
    duration = seconds;
}

bool JumpTweener::Startup() {
    if (!target.IsAlive()) return false;
    start_ = getter_();
    // Resolved here and not in the constructor, so relative can still be set between creation and
    // start.
    end_ = relative ? start_ + endRaw_ : endRaw_;
    return true;
}

bool JumpTweener::Evaluate() {
    const float u = Share();
    Vector3 value = start_ + (end_ - start_) * u;
    // One parabola per jump, each peaking at the jump power halfway.
    const float s = u * static_cast<float>(jumps_);
    // f is the place within the current hop: u = 0.375 with 2 jumps gives s = 0.75 and a lift of 4
    // * 0.75 * 0.25 = 0.75 times the power.
    float f = s - std::floor(s);
    // An ease that overshoots past 1 would otherwise begin another hop.
    if (u <= 0 || u >= 1) f = 0;
    value.y += power_ * 4.0f * f * (1.0f - f);
    if (!target.IsAlive()) return false;
    setter_(SnapIf(snapping, value));
    return true;
}

void JumpTweener::ReleaseValues() {
    getter_ = nullptr;
    setter_ = nullptr;
}

PathTweener::PathTweener(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> waypoints,
                         float seconds, PathType type, int resolution)
    : getter_(std::move(getter)), setter_(std::move(setter)), waypoints_(std::move(waypoints)), type_(type),
      resolution_(std::max(1, resolution)) {
    duration = seconds;
}

bool PathTweener::Startup() {
    if (!target.IsAlive()) return false;
    const Vector3 start = getter_();
    // The start value is the first point, so the sampled lists are never empty and front() and
    // back() are valid in Evaluate even without waypoints.
    std::vector<Vector3> pts{start};
    for (const auto& w : waypoints_)
        pts.push_back(relative ? start + w : w);

    points_.clear();
    points_.push_back(pts.front());
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (type_ == PathType::Linear) {
            points_.push_back(pts[i + 1]);
            continue;
        }
        const Vector3 p0 = i > 0 ? pts[i - 1] : pts[i];
        const Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
        // Starts at 1 because the segment before already added t = 0; 3 waypoints at resolution 10
        // give 31 points.
        for (int k = 1; k <= resolution_; ++k)
            points_.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / resolution_));
    }
    lengths_.assign(points_.size(), 0.0);
    for (std::size_t i = 1; i < points_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + (points_[i] - points_[i - 1]).magnitude();

    // duration holds a speed until this point: a length of 20 at speed 5 becomes 4 s. This has to
    // follow the length table, which length() reads.
    if (speedBased && !IsNested()) {
        const double speed = duration;
        duration = speed > 0 ? length() / speed : 0;
    }
    return true;
}

bool PathTweener::Evaluate() {
    // Constant speed along the curve: the eased share is a share of the length.
    const double d = std::clamp(static_cast<double>(Share()), 0.0, 1.0) * length();
    Vector3 value = points_.back();
    // Finds the first sample at or past d: with lengths 0, 5 and 11, d = 8 lies halfway between
    // samples 1 and 2.
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
    if (it != lengths_.end() && it != lengths_.begin()) {
        const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
        const double seg = lengths_[i] - lengths_[i - 1];
        const float t = seg > 0 ? static_cast<float>((d - lengths_[i - 1]) / seg) : 1.0f;
        value = points_[i - 1] + (points_[i] - points_[i - 1]) * t;
    } else if (it == lengths_.begin()) {
        value = points_.front();
    }
    if (!target.IsAlive()) return false;
    setter_(SnapIf(snapping, value));
    return true;
}

void PathTweener::ReleaseValues() {
    getter_ = nullptr;
    setter_ = nullptr;
}

} // namespace engine::detail
