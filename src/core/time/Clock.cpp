#include "core/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace core {

void Clock::BeginFrame(double unscaledDelta) {
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // Like the platform, a long stall does not become one huge game step.
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

std::int64_t Clock::uptimeMilliseconds() const {
    return uptimeBaseMs_ + static_cast<std::int64_t>(std::llround(unscaledTime_ * 1000.0));
}

UtcTime Clock::utcNow() const {
    const double elapsed = unscaledTime_ - utcStartUnscaled_;
    return utcStart_ + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(elapsed));
}

} // namespace core
