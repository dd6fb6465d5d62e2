#include "services/threads/ServerThreads.h"

#include <malloc.h>

#include <mutex>

#include <httplib.h>

namespace services {

namespace {
constexpr std::size_t kWorkers = 8;
}

void PrepareServerThreads(httplib::Server& server) {
    static std::once_flag once;
    // Before the first worker starts: arenas are handed out as threads first allocate.
    std::call_once(once, [] { mallopt(M_ARENA_MAX, 1); });
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
}

} // namespace services
