#pragma once
// Crash testing: a named point where the process may be killed on purpose. When the environment
// variable PELLUM_KILL_AT names the point, reaching it ends the process at once with SIGKILL, as a
// power cut or the system's task killer would, with nothing flushed and no destructor run. The kill
// tests use it to stop the game between two steps that must survive any interruption.
#include <string_view>

namespace core {

void KillPoint(std::string_view name);

} // namespace core
