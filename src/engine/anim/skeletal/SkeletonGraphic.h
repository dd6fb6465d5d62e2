#pragma once
// A skeletal animation on a canvas: the same rig as SkeletonAnimation, as a UI graphic (it takes
// part in raycasts over its rectangle and in draw order) that draws nothing of its own.
#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonRig.h"
#include "engine/ui/Graphic.h"

namespace engine::skeletal {

class SkeletonGraphic : public Graphic {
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

    void PopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }
    bool drawsVisibly() const override { return false; }

protected:
    void Update() override;

private:
    SkeletonRig rig_;
};

} // namespace engine::skeletal
