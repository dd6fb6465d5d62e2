#pragma once
// Waits, then runs a callback; a cancelled wait ends quietly without it.
#include <functional>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace core::Tasks {

Task<void> DelayThen(double seconds, CancellationToken token, std::function<void()> then);

} // namespace core::Tasks
