#pragma once
// The backend stand-in's own log lines. Its worker threads must not run the game's log hooks (they
// belong to the main thread), so these go straight to standard error.
#include <cstdio>
#include <mutex>
#include <string_view>

namespace services {

inline void BackendLog(std::string_view message) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "[SondelBackend] %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace services
