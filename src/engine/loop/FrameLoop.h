#pragma once
// The one-thread frame loop. Each frame: advance the clocks, drain work posted from other threads,
// pre-update (input, network pumps), update (components, then waits resuming in update), late update,
// render, end of frame (waits, then deferred destroys and other end-of-frame work).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/tasks/Scheduler.h"
#include "core/time/Clock.h"

namespace engine {

enum class LoopStage { PreUpdate = 0, Update = 1, LateUpdate = 2, Render = 3, EndOfFrame = 4 };

class FrameLoop {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // A manual loop advances its clocks by a fixed step per frame (tests, headless runs); a real one
    // reads a monotonic clock.
    explicit FrameLoop(bool manual = true, double step = kDefaultStep);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    static FrameLoop& Current();
    static bool HasCurrent();

    core::Clock& clock() { return clock_; }
    core::TaskScheduler& scheduler() { return scheduler_; }

    // Hooks run in (order, insertion) order within their stage. Returns an id for RemoveHook.
    using Hook = std::function<void()>;
    int AddHook(LoopStage stage, int order, Hook hook);
    void RemoveHook(int id);

    void RunFrame();
    void RunFrames(std::int64_t frames);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    // Runs frames until `predicate` holds, at most `maxFrames`; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, std::int64_t maxFrames);

    // Whether a frame is being run (between the start of RunFrame and its end).
    bool InFrame() const { return inFrame_; }
    bool manual() const { return manual_; }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    // In a real loop, frames are paced to this rate (0: as fast as possible).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Resumes every pending wait as cancelled. Called before the objects the coroutines use go away.
    void Shutdown();

private:
    struct HookEntry {
        int id;
        Hook fn;
    };
    void RunStage(LoopStage stage);
    double ReadRealSeconds() const;

    core::Clock clock_;
    core::TaskScheduler scheduler_;
    std::unique_ptr<core::SchedulerScope> scope_;
    std::map<std::pair<int, int>, HookEntry> hooks_[5]; // key: (order, sequence)
    std::map<int, std::pair<int, std::pair<int, int>>> hookIndex_;
    int nextHookId_ = 0;
    int nextSequence_ = 0;
    bool manual_;
    bool inFrame_ = false;
    double step_;
    int targetFrameRate_ = 60;
    double lastReal_ = 0;
    FrameLoop* previous_ = nullptr;
};

// Static view of the running loop's clocks, for code written against the platform's Time.
struct Time {
    static double deltaTime() { return FrameLoop::Current().clock().deltaTime(); }
    static double unscaledDeltaTime() { return FrameLoop::Current().clock().unscaledDeltaTime(); }
    static double time() { return FrameLoop::Current().clock().time(); }
    static double unscaledTime() { return FrameLoop::Current().clock().unscaledTime(); }
    static double realtimeSinceStartup() { return FrameLoop::Current().clock().realtimeSinceStartup(); }
    static double timeScale() { return FrameLoop::Current().clock().timeScale(); }
    static void setTimeScale(double s) { FrameLoop::Current().clock().setTimeScale(s); }
    static std::int64_t frameCount() { return FrameLoop::Current().clock().frameCount(); }
    static core::UtcTime utcNow() { return FrameLoop::Current().clock().utcNow(); }
    static core::UtcTime localNow() { return FrameLoop::Current().clock().localNow(); }
    static std::int64_t uptimeMilliseconds() { return FrameLoop::Current().clock().uptimeMilliseconds(); }
};

} // namespace engine
