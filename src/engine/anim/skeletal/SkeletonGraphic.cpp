/*
 * Steps a canvas skeleton by the frame loop clock's delta, the unscaled one when unscaledTime is
 * set.
 */
#include "engine/anim/skeletal/SkeletonGraphic.h"

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"

namespace engine::skeletal {

void SkeletonGraphic::Update() {
    const auto& clock = gameObject().world().loop().clock();
    rig_.Step(static_cast<float>(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()));
}

} // namespace engine::skeletal
