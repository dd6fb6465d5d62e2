#pragma once
// The game's clocks. One Clock belongs to the frame loop; everything that needs the time asks it,
// so tests and headless runs drive time with a manual step and never sleep.
#include <chrono>
#include <cstdint>

#include "core/time/DeviceClock.h"

namespace core {

// The loop's clock is also the device's clock while the loop runs (see DeviceClock::Current).
class Clock : public DeviceClock {
public:
    // Advances to a new frame; `unscaledDelta` is the real (or manual) time since the previous frame.
    void BeginFrame(double unscaledDelta);

    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    // Seconds since the loop started on the loop's time source (manual in tests): the monotonic stopwatch.
    double realtimeSinceStartup() const { return unscaledTime_; }
    // Device uptime in milliseconds; starts at the uptime the loop was given (see SetUptimeBase).
    std::int64_t uptimeMilliseconds() const override;
    // Wall time: the start time plus the elapsed unscaled time. Manual clocks let tests set the start.
    UtcTime utcNow() const override;
    int utcOffsetSeconds() const override { return utcOffsetSeconds_; }

    void SetUtcStart(UtcTime start) {
        utcStart_ = start;
        utcStartUnscaled_ = unscaledTime_;
    }
    void SetUtcOffsetSeconds(int seconds) { utcOffsetSeconds_ = seconds; }
    void SetUptimeBase(std::int64_t ms) { uptimeBaseMs_ = ms; }
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    double maximumDeltaTime_ = 1.0 / 3.0;
    std::int64_t frameCount_ = 0;
    UtcTime utcStart_ = std::chrono::system_clock::now();
    double utcStartUnscaled_ = 0;
    int utcOffsetSeconds_ = 0;
    std::int64_t uptimeBaseMs_ = 0;
};

// Seconds the stopwatch reads: a monotonic count taken from a clock's unscaled time.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock) : clock_(&clock) {}
    void Start() {
        start_ = clock_->realtimeSinceStartup();
        running_ = true;
    }
    void Stop() {
        if (running_) {
            elapsed_ += clock_->realtimeSinceStartup() - start_;
            running_ = false;
        }
    }
    void Reset() {
        elapsed_ = 0;
        running_ = false;
    }
    double ElapsedSeconds() const {
        return elapsed_ + (running_ ? clock_->realtimeSinceStartup() - start_ : 0);
    }
    // Whole milliseconds; the small bias keeps sums of 1/60 s steps from reading one short.
    std::int64_t ElapsedMilliseconds() const {
        return static_cast<std::int64_t>(ElapsedSeconds() * 1000.0 + 1e-6);
    }

private:
    const Clock* clock_;
    double start_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};

} // namespace core
