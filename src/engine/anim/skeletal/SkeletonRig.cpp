/*
 * Owns a skeleton and its animation state as a pair, built together by Initialize and stepped
 * together.
 */
#include "engine/anim/skeletal/SkeletonRig.h"

#include <stdexcept>

namespace engine::skeletal {

void SkeletonRig::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin) {
    // Copied here and moved below: moving first would hand the state a null pointer.
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    if (!skin.empty()) skeleton_->SetSkin(skin);
}

Skeleton& SkeletonRig::skeleton() {
    if (!skeleton_) throw std::logic_error("skeletal component used before Initialize");
    return *skeleton_;
}

AnimationState& SkeletonRig::animationState() {
    if (!state_) throw std::logic_error("skeletal component used before Initialize");
    return *state_;
}

void SkeletonRig::Step(float seconds) {
    if (!state_) return;
    // Update comes before Apply so the pose shows this step's time.
    state_->Update(seconds * timeScale);
    state_->Apply(*skeleton_);
}

} // namespace engine::skeletal
