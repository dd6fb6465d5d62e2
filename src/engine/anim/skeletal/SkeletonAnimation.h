#pragma once
// A skeletal animation on a world object: its rig plays on the frame loop's game clock (or the
// real one with unscaledTime), moved on in the component's Update. Draws nothing: the stand-in keeps
// timing, skins and events only.
#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonRig.h"
#include "engine/scene/Component.h"

namespace engine::skeletal {

class SkeletonAnimation : public Component {
public:
    void Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin = {}) {
        rig_.Initialize(std::move(data), skin);
    }
    bool valid() const { return rig_.valid(); }
    Skeleton& skeleton() { return rig_.skeleton(); }
    AnimationState& animationState() { return rig_.animationState(); }
    float timeScale() const { return rig_.timeScale; }
    void setTimeScale(float scale) { rig_.timeScale = scale; }
    bool unscaledTime = false;

protected:
    void Update() override;

private:
    SkeletonRig rig_;
};

} // namespace engine::skeletal
