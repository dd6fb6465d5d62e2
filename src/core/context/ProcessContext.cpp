#include "core/context/ProcessContext.h"

#include <stdexcept>
#include <string>

#include "core/tasks/Scheduler.h"

namespace core {
namespace {
std::atomic<ProcessContext*> g_current{nullptr};
std::atomic<std::size_t> g_nextSlot{0};

// Without a clock of the context's own: the running loop's, else the system's.
DeviceClock& DefaultClock() {
    if (TaskScheduler::HasCurrent()) return TaskScheduler::Current().clock();
    return SystemDeviceClock::Instance();
}
} // namespace

ProcessContext::ProcessContext() : previous_(g_current.load()) {
    g_current.store(this);
}

ProcessContext::~ProcessContext() {
    // Newest first; a part destroyed here may still use (and so rebuild) an older one.
    std::lock_guard lock(buildMutex_);
    while (!built_.empty()) {
        const Built last = built_.back();
        built_.pop_back();
        if (void* part = slots_[last.slot].exchange(nullptr)) last.destroy(part);
    }
    // Contexts end in the reverse order of their making; a test's second context goes before the first.
    if (g_current.load() == this) g_current.store(previous_);
}

ProcessContext& ProcessContext::Current() {
    ProcessContext* current = g_current.load();
    if (!current)
        throw std::logic_error("No process context: the app or the test builds a core::ProcessContext");
    return *current;
}

bool ProcessContext::HasCurrent() {
    return g_current.load() != nullptr;
}

std::size_t ProcessContext::NextSlot() {
    const std::size_t slot = g_nextSlot.fetch_add(1);
    if (slot >= kMaxParts)
        throw std::logic_error("ProcessContext: more than " + std::to_string(kMaxParts) + " kinds of part");
    return slot;
}

void* ProcessContext::Build(std::size_t slot, Make make, Destroy destroy) {
    std::lock_guard lock(buildMutex_);
    if (void* part = slots_[slot].load(std::memory_order_acquire)) return part;
    // Only this thread can be inside a build now: a part that asks for itself fails instead of recursing.
    if (building_[slot]) throw std::logic_error("ProcessContext: a part asked for itself while being built");
    building_[slot] = true;
    void* part = nullptr;
    try {
        part = make();
    } catch (...) {
        building_[slot] = false;
        throw;
    }
    building_[slot] = false;
    // Listed once finished, so the parts it built on the way are destroyed after it.
    built_.push_back(Built{slot, destroy});
    slots_[slot].store(part, std::memory_order_release);
    return part;
}

DeviceClock& ProcessContext::deviceClock() {
    return deviceClock_ ? *deviceClock_ : DefaultClock();
}

void ProcessContext::SetDeviceClock(DeviceClock* clock) {
    deviceClock_ = clock;
}

DeviceClock& DeviceClock::Current() {
    return ProcessContext::HasCurrent() ? ProcessContext::Current().deviceClock() : DefaultClock();
}

SystemDeviceClock& SystemDeviceClock::Instance() {
    static SystemDeviceClock clock;
    return clock;
}

} // namespace core
