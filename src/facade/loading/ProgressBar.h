#pragma once
// The loading bar: a filled image that glides to each new target in fillDuration seconds.
#include <memory>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace framework {

class ProgressBar : public engine::Component {
public:
    engine::Image* filler = nullptr;
    float fillDuration = 0.2f;

    // Shows `percentage` (0..1) of the stretch from `begin` to `end` of the bar.
    void UpdateProgress(float percentage, float begin, float end);
    float currentFillAmount() const { return currentFillAmount_; }
    bool IsAnimating() const { return animation_ != nullptr; }

protected:
    void OnDestroy() override;

private:
    static core::Task<void> Animate(ProgressBar* self, float target, core::CancellationToken token);
    void StopAnimation();

    float currentFillAmount_ = 0;
    std::unique_ptr<core::CancellationTokenSource> animation_;
    core::Task<void> running_;
};

} // namespace framework
