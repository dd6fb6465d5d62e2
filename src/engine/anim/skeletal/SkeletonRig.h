#pragma once
// The skeleton and animation state that the world and UI skeletal components share, moved on by
// their owner's frame with a time scale.
#include <memory>
#include <string>

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/Skeleton.h"

namespace engine::skeletal {

class SkeletonRig {
public:
    // A fresh skeleton (in `skin` when given) and an empty animation state.
    void Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin = {});
    bool valid() const { return state_ != nullptr; }

    // Throw std::logic_error before Initialize.
    Skeleton& skeleton();
    AnimationState& animationState();

    float timeScale = 1;

    void Step(float seconds);

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

} // namespace engine::skeletal
