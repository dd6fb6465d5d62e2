#pragma once
// One HTTP request limited to a few seconds of game time (tested once per frame) and to the caller's
// cancellation: the small lookups of the cloud layer (the backend's clock, the player's country).
#include <optional>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/net/WebRequest.h"

namespace cloud {

struct TimedWebAnswer {
    std::optional<engine::WebResponse> response; // none: no answer in time, or cancelled
    std::string failure;                         // why there is none, for a log line
};

core::Task<TimedWebAnswer> SendWithin(engine::WebRequest request, double seconds, core::CancellationToken cancellation);

} // namespace cloud
