#pragma once
// The process-wide state of the engine and the stand-ins in one object: application facts, screen,
// input, preferences, fonts, the local cloud, the parent SDK's globals, and so on. The app owns one for
// its whole run (main builds it first, so it goes last); every test gets a fresh one from the test
// runner, and a test that starts the game a second time over the same data builds another.
//
// Each part is a plain struct of its owner's, reached through Get<T>(): built on first use, destroyed
// with the context, newest first. A part may use other parts while it is built or destroyed. Parts are
// found from any thread (the preference store and the paths are read by workers); building one takes a
// lock, finding one does not.
//
// The static facades the game code calls (engine::Screen::width(), PlayerPrefs::GetInt(...)) read the
// current context, as engine::Time reads the running frame loop.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "core/time/DeviceClock.h"

namespace core {

class ProcessContext {
public:
    // The new context is the current one until it is destroyed; the one before it is current again.
    ProcessContext();
    ~ProcessContext();
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;

    // Throws std::logic_error when no context exists.
    static ProcessContext& Current();
    static bool HasCurrent();

    template <typename T> T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (void* part = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(part);
        return *static_cast<T*>(Build(
            slot, [] { return static_cast<void*>(new T()); },
            [](void* part) { delete static_cast<T*>(part); }));
    }

    // The device's clock (see DeviceClock::Current). Null restores the default: the running frame
    // loop's clock, else the system's. The clock must outlive its use here.
    DeviceClock& deviceClock();
    void SetDeviceClock(DeviceClock* clock);

    static constexpr std::size_t kMaxParts = 64;

private:
    using Make = void* (*)();
    using Destroy = void (*)(void*);
    struct Built {
        std::size_t slot;
        Destroy destroy;
    };

    template <typename T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    void* Build(std::size_t slot, Make make, Destroy destroy);

    std::atomic<void*> slots_[kMaxParts] = {};
    bool building_[kMaxParts] = {};
    std::recursive_mutex buildMutex_;
    std::vector<Built> built_; // in the order they were finished
    DeviceClock* deviceClock_ = nullptr;
    ProcessContext* previous_ = nullptr;
};

} // namespace core
