/*
 * Reads and writes the copied text through a backend when both its functions are set, otherwise
 * through a buffer guarded by a mutex.
 */
#include "engine/app/Clipboard.h"

#include <mutex>

#include "core/context/ProcessContext.h"

namespace engine {
namespace {
struct ClipboardState {
    std::mutex mutex;
    std::string buffer;
    ClipboardBackend backend;
};
ClipboardState& State() {
    return core::ProcessContext::Current().Get<ClipboardState>();
}
} // namespace

std::string Clipboard::GetText() {
    auto& st = State();
    std::unique_lock lock(st.mutex);
    if (st.backend.get && st.backend.set) {
        // The function is copied and called unlocked: the mutex is not recursive, so a backend
        // calling back into Clipboard would deadlock.
        auto get = st.backend.get;
        lock.unlock();
        return get();
    }
    return st.buffer;
}

void Clipboard::SetText(std::string_view text) {
    auto& st = State();
    std::unique_lock lock(st.mutex);
    if (st.backend.get && st.backend.set) {
        auto set = st.backend.set;
        lock.unlock();
        set(std::string(text));
        // The buffer is left alone, so its older text reappears once the backend is removed.
        return;
    }
    st.buffer.assign(text);
}

void Clipboard::SetBackend(ClipboardBackend backend) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.backend = std::move(backend);
}

} // namespace engine
