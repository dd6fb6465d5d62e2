/*
 * Stores curves in a small list searched by property name, and samples them by handing each value
 * to the bindings.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::length() const {
    // A negative length_ means unset, so a set length of 0 counts. Otherwise the last key of each
    // curve is its latest, as keys are sorted by time.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& [property, curve] : curves_)
        if (curve.length() > 0) end = std::max(end, curve.keys().back().time);
    return end;
}

void AnimationClip::SetCurve(const std::string& property, AnimationCurve curve) {
    auto it =
        std::find_if(curves_.begin(), curves_.end(), [&](const auto& c) { return c.first == property; });
    if (curve.length() == 0) {
        if (it != curves_.end()) curves_.erase(it);
        return;
    }
    if (it != curves_.end())
        it->second = std::move(curve);
    else
        curves_.emplace_back(property, std::move(curve));
}

const AnimationCurve* AnimationClip::GetCurve(const std::string& property) const {
    auto it =
        std::find_if(curves_.begin(), curves_.end(), [&](const auto& c) { return c.first == property; });
    return it == curves_.end() ? nullptr : &it->second;
}

// The time is not wrapped or cut to the clip's length here; outside its keys each curve follows
// its own wrap modes.
void AnimationClip::SampleAnimation(const PropertyBindings& bindings, float time) const {
    for (const auto& [property, curve] : curves_)
        bindings.Apply(property, curve.Evaluate(time));
}

} // namespace engine
