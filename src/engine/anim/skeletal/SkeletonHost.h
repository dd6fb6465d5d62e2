#pragma once
// What the world and UI skeletal components share: a rig played on the frame loop's game clock (or
// the real one with unscaledTime), moved on in Update.
#include <memory>
#include <string>

#include "engine/anim/skeletal/SkeletonRig.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"

namespace engine::skeletal {

template <typename Base> class SkeletonHost : public Base {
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
    void Update() override {
        const auto& clock = this->gameObject().world().loop().clock();
        rig_.Step(static_cast<float>(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()));
    }

private:
    SkeletonRig rig_;
};

} // namespace engine::skeletal
