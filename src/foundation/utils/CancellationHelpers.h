#pragma once
// Renewal of a cancellation source that guards the latest of a series of requests.
#include <optional>

#include "core/tasks/Cancellation.h"

namespace foundation {

// Cancels and disposes the stored source, if any, and stores a new one.
void RefreshToken(std::optional<core::CancellationTokenSource>& source);
// As above, then stores a source linked to the new one and to `onDestroyToken`, so that it is also
// cancelled when the owner goes away.
void RefreshToken(std::optional<core::CancellationTokenSource>& source,
                  core::CancellationToken onDestroyToken);

} // namespace foundation
