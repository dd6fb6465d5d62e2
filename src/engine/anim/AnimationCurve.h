#pragma once
// A float curve through keyframes. Between two keys the value is a cubic Hermite spline from the
// first key's out tangent to the second key's in tangent; when either of those sides is weighted the
// segment is a cubic Bezier in time and value whose handles reach `weight` of the segment's width
// (an unweighted side counts as 1/3, where both forms agree). An infinite tangent holds the first
// key's value across the segment (a step). Outside the keys the wrap modes clamp, loop or ping-pong.
#include <limits>
#include <vector>

#include "engine/anim/WrapMode.h"

namespace engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    // Giving weights makes both sides weighted.
    Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW),
          weightedMode(WeightedMode::Both) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line; a flat-ended S; a flat line.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys, the key's value with one.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void setKeys(std::vector<Keyframe> keys); // sorted by time
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    // Inserts in time order and returns the index; -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // A key on the curve as it is (its tangents follow the present slope there).
    int AddKey(float time, float value);
    // Replaces key `index` and returns its new index in time order.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    WrapMode preWrapMode() const { return preWrapMode_; }
    void setPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void setPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

private:
    float WrapTime(float time) const;
    static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);

    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::ClampForever;
    WrapMode postWrapMode_ = WrapMode::ClampForever;
};

} // namespace engine
