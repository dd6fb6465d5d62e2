/*
 * Runs each frame as a fixed sequence of clock update, posted work, hook stages and scheduler
 * phases. Hooks sit in one ordered map per stage, and an index from id to stage and key lets them
 * be removed by id alone. The loop under construction becomes the current one and puts its
 * predecessor back when destroyed, so nested loops must end in reverse order of creation.
 */
#include "engine/loop/FrameLoop.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/log/Log.h"

namespace engine {
namespace {
FrameLoop* g_loop = nullptr;

// CLOCK_BOOTTIME also counts time spent suspended. A failed read gives 0.
std::int64_t SystemUptimeMs() {
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

FrameLoop::FrameLoop(bool manual, double step)
    : scheduler_(clock_), scope_(std::make_unique<core::SchedulerScope>(scheduler_)), manual_(manual),
      step_(step), previous_(g_loop) {
    g_loop = this;
    if (!manual_) {
        clock_.SetUptimeBase(SystemUptimeMs());
        // Sets the starting point for the first frame's delta, which would otherwise span the
        // whole monotonic clock reading.
        lastReal_ = ReadRealSeconds();
        // Local time follows the machine's zone in a real run; manual runs stay on UTC unless told.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        clock_.SetUtcOffsetSeconds(static_cast<int>(local.tm_gmtoff));
    }
}

FrameLoop::~FrameLoop() {
    // Cancels the waits while the clock and scheduler still exist and this loop is still the
    // current one.
    Shutdown();
    g_loop = previous_;
}

FrameLoop& FrameLoop::Current() {
    if (!g_loop) throw std::logic_error("No frame loop is running");
    return *g_loop;
}

bool FrameLoop::HasCurrent() {
    return g_loop != nullptr;
}

int FrameLoop::AddHook(LoopStage stage, int order, Hook hook) {
    const int id = ++nextHookId_;
    // The sequence number makes every key unique, so hooks of equal order are all kept and run in
    // the order they were added.
    const auto key = std::make_pair(order, ++nextSequence_);
    hooks_[static_cast<int>(stage)].emplace(key, HookEntry{id, std::move(hook)});
    hookIndex_[id] = {static_cast<int>(stage), key};
    return id;
}

void FrameLoop::RemoveHook(int id) {
    auto it = hookIndex_.find(id);
    if (it == hookIndex_.end()) return;
    hooks_[it->second.first].erase(it->second.second);
    hookIndex_.erase(it);
}

void FrameLoop::RunStage(LoopStage stage) {
    auto& map = hooks_[static_cast<int>(stage)];
    if (map.empty()) return;
    // Hooks may add or remove hooks; run the ones present at the start that are still there.
    std::vector<std::pair<std::pair<int, int>, int>> keys;
    keys.reserve(map.size());
    for (auto& [key, entry] : map)
        keys.emplace_back(key, entry.id);
    for (auto& [key, id] : keys) {
        auto it = map.find(key);
        // The id check confirms the entry is the one listed at the start. A hook removed by an
        // earlier one is skipped, and one added meanwhile waits for the stage's next run.
        if (it == map.end() || it->second.id != id) continue;
        // Runs a copy, since a hook that removes itself would destroy the stored function in the
        // middle of its call.
        auto fn = it->second.fn;
        fn();
    }
}

double FrameLoop::ReadRealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FrameLoop::RunFrame() {
    double delta = step_;
    if (!manual_) {
        if (targetFrameRate_ > 0) {
            const double frame = 1.0 / targetFrameRate_;
            // At 60 fps with 10 ms already gone since the last frame, this sleeps about 6.7 ms. A
            // late frame gives a negative wait and starts at once.
            const double wait = lastReal_ + frame - ReadRealSeconds();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        const double now = ReadRealSeconds();
        delta = now - lastReal_;
        lastReal_ = now;
    }
    // Restores the earlier value rather than false, so a frame run from inside another leaves the
    // outer one marked as running, also when a hook throws.
    struct InFrame {
        bool& flag;
        bool before;
        explicit InFrame(bool& f) : flag(f), before(f) { flag = true; }
        ~InFrame() { flag = before; }
    } inFrame(inFrame_);
    clock_.BeginFrame(delta);
    scheduler_.DrainMainThreadQueue();
    RunStage(LoopStage::PreUpdate);
    RunStage(LoopStage::Update);
    scheduler_.RunPhase(core::LoopPhase::Update);
    RunStage(LoopStage::LateUpdate);
    scheduler_.RunPhase(core::LoopPhase::LateUpdate);
    RunStage(LoopStage::Render);
    scheduler_.RunPhase(core::LoopPhase::EndOfFrame);
    RunStage(LoopStage::EndOfFrame);
}

void FrameLoop::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        RunFrame();
}

void FrameLoop::RunSeconds(double seconds) {
    const double end = clock_.unscaledTime() + seconds;
    // The small tolerance absorbs rounding in the summed steps, which could otherwise cost one
    // extra frame.
    while (clock_.unscaledTime() + 1e-9 < end)
        RunFrame();
}

bool FrameLoop::RunUntil(const std::function<bool()>& predicate, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        RunFrame();
    }
    // Checks once more after the last frame; with `maxFrames` 0 the predicate is tested without
    // running a frame.
    return predicate();
}

void FrameLoop::Shutdown() {
    scheduler_.CancelAll();
}

} // namespace engine
