#pragma once
// Keyed float properties over time: one curve per property name. Clips are shared between players
// and animator states: hold them by shared_ptr and build them before they play.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/WrapMode.h"

namespace engine {

class AnimationClip {
public:
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<AnimationClip> Create(std::string name) {
        return std::make_shared<AnimationClip>(std::move(name));
    }

    const std::string& name() const { return name_; }
    // Seconds: the length set, or else the time of the last key of any curve.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop; }
    void setLooping(bool loop) { wrapMode_ = loop ? WrapMode::Loop : WrapMode::Once; }

    // Replaces the curve of `property` (an empty curve removes it).
    void SetCurve(const std::string& property, AnimationCurve curve);
    const AnimationCurve* GetCurve(const std::string& property) const;
    const std::vector<std::pair<std::string, AnimationCurve>>& curves() const { return curves_; }
    void ClearCurves() { curves_.clear(); }

    // Writes every curve's value at `time` (seconds into the clip) through `bindings`.
    void SampleAnimation(const PropertyBindings& bindings, float time) const;

private:
    std::string name_;
    float length_ = -1;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<std::pair<std::string, AnimationCurve>> curves_;
};

} // namespace engine
