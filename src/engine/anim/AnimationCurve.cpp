/*
 * Keeps keyframes sorted by time and evaluates the curve between them. Evaluate first folds the
 * time into the key range, then finds the two keys around it and blends them by a Hermite or
 * Bezier formula. The binary searches rely on the sorted order, which setKeys, AddKey and MoveKey
 * each preserve.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// fmod keeps the sign of x, so a negative remainder is lifted by m: -0.5 with m = 2 gives 1.5.
float PositiveMod(float x, float m) {
    float r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

bool HasBit(WeightedMode mode, WeightedMode bit) {
    return (static_cast<int>(mode) & static_cast<int>(bit)) != 0;
}

float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve becomes a single key.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Only the tangents facing the segment carry the slope: from (0, 1) to (2, 5) it is 4 / 2 = 2.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // The stable sort leaves keys with equal times in the order given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    float slope = 0;
    if (keys_.size() >= 2) {
        // The slope is a central difference, taken before the new key changes the curve. The step
        // is a ten-thousandth of the key span, but at least 1e-4: a span of 10 gives 0.001.
        const float h = std::max(1e-4f, (keys_.back().time - keys_.front().time) * 1e-4f);
        slope = (Evaluate(time + h) - Evaluate(time - h)) / (2 * h);
    }
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // The old key goes first, so the index refers to the remaining keys: with keys at 0, 1 and 2,
    // moving key 0 to 1.5 returns 1. Unlike AddKey, a time already taken is accepted, and the
    // moved key lands after the one there.
    keys_.erase(keys_.begin() + index);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

// Needs at least one key, which Evaluate ensures. A time within the range, both ends included, is
// returned unchanged, so a looping curve still gives its last key's value exactly at the last key.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (span <= 0) return first;
    WrapMode mode;
    if (time < first)
        mode = preWrapMode_;
    else if (time > last)
        mode = postWrapMode_;
    else
        return time;
    switch (mode) {
    case WrapMode::Loop:
        // With keys from 1 to 3, time 3.5 is 2.5 past the start; modulo 2 that leaves 0.5, giving
        // 1.5.
        return first + PositiveMod(time - first, span);
    case WrapMode::PingPong: {
        float x = PositiveMod(time - first, 2 * span);
        // The second half of the double span runs backwards: with the same keys, 3.5 gives x =
        // 2.5, folded to 4 - 2.5 = 1.5, so time 2.5.
        if (x > span) x = 2 * span - x;
        return first + x;
    }
    default:
        return std::clamp(time, first, last);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    const float t = WrapTime(time);
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly inside the range, so next is neither the first key nor the
    // end and next - 1 is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    return EvaluateSegment(*(next - 1), *next, t);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0) return a.value;
    // Tested before the blending, where an infinite tangent would turn the sum into infinity or
    // NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const bool outWeighted = HasBit(a.weightedMode, WeightedMode::Out);
    const bool inWeighted = HasBit(b.weightedMode, WeightedMode::In);

    if (!outWeighted && !inWeighted) {
        const float s2 = s * s, s3 = s2 * s;
        // Tangents are slopes per unit of time, so they are scaled by the segment's width. From
        // (0, 0) to (2, 4) with slope 2 both become 4, and the midpoint gives 0.5 + 2 - 0.5 = 2.
        const float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
               (s3 - s2) * m1;
    }

    // Weighted: the handles sit `weight` of the way across the segment in time, along the tangents.
    const float wOut = outWeighted ? std::clamp(a.outWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
    const float wIn = inWeighted ? std::clamp(b.inWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
    // Handle times are fractions of the segment, comparable with s, while the handle values below
    // use real time through dt: weight 0.5, width 2 and tangent 3 raise y1 by 3.
    const float x1 = wOut, x2 = 1 - wIn;
    const float y1 = a.value + wOut * dt * a.outTangent;
    const float y2 = b.value - wIn * dt * b.inTangent;
    // With weights in 0..1 the time curve never turns back, so halving finds the one parameter.
    float lo = 0, hi = 1;
    // The Bezier parameter is not the time itself, so it is searched for until the time curve
    // meets s. Thirty-two halvings narrow it to about the limit of float precision at a fixed
    // cost.
    for (int i = 0; i < 32; ++i) {
        const float mid = (lo + hi) / 2;
        if (Bezier(0, x1, x2, 1, mid) < s)
            lo = mid;
        else
            hi = mid;
    }
    return Bezier(a.value, y1, y2, b.value, (lo + hi) / 2);
}

} // namespace engine
