/*
 * Compares each name with an environment value read once, on the first call.
 */
#include "core/errors/KillPoint.h"

#include <csignal>
#include <cstdlib>

namespace core {

void KillPoint(std::string_view name) {
    static const char* const wanted = std::getenv("PELLUM_KILL_AT");
    if (wanted != nullptr && name == wanted) std::raise(SIGKILL);
}

} // namespace core
