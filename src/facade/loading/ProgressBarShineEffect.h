#pragma once
// A shine that sweeps across the loading bar, rests at the far end, and sweeps again.
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"

namespace framework {

class ProgressBarShineEffect : public engine::Component {
public:
    float start = -320.0f;
    float end = 320.0f;
    float traverseDuration = 0.75f;
    float loopDelay = 0.15f;

protected:
    void Start() override;

private:
    static core::Task<void> Sweep(ProgressBarShineEffect* self, core::CancellationToken token);

    core::Task<void> running_;
};

} // namespace framework
