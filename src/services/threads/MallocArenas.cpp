/*
 * Sets glibc's arena limit to one through mallopt, guarded by call_once.
 */
#include "services/threads/MallocArenas.h"

#include <malloc.h>

#include <mutex>

namespace services {

void ShareOneMallocArena() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_ARENA_MAX, 1); });
}

} // namespace services
