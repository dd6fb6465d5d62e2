#pragma once
// A skeletal animation on a canvas: the same rig as SkeletonAnimation, as a UI graphic (it takes
// part in raycasts over its rectangle and in draw order) that draws nothing of its own.
#include "engine/anim/skeletal/SkeletonHost.h"
#include "engine/ui/Graphic.h"

namespace engine::skeletal {

class SkeletonGraphic : public SkeletonHost<Graphic> {
public:
    void PopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }
    bool drawsVisibly() const override { return false; }
};

} // namespace engine::skeletal
