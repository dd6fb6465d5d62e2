#include "engine/app/Clipboard.h"

#include <mutex>

namespace engine {
namespace {
struct ClipboardState {
    std::mutex mutex;
    std::string buffer;
    ClipboardBackend backend;
};
ClipboardState& State() {
    static ClipboardState state;
    return state;
}
} // namespace

std::string Clipboard::GetText() {
    auto& st = State();
    std::unique_lock lock(st.mutex);
    if (st.backend.get && st.backend.set) {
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
        return;
    }
    st.buffer.assign(text);
}

void Clipboard::SetBackend(ClipboardBackend backend) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.backend = std::move(backend);
}

void Clipboard::ResetForTests() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.backend = {};
    st.buffer.clear();
}

} // namespace engine
