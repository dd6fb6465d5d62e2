#pragma once
// The backend clock.
#include <memory>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/locator/ServerTime.h"

namespace cloud {

class ITimeController {
public:
    virtual ~ITimeController() = default;
    // The current backend time (never null); the local clock when the backend cannot answer.
    virtual core::Task<std::shared_ptr<foundation::ServerTime>>
    GetServerTime(core::CancellationToken cancellation = {}) = 0;
    // The same without waiting; null when the controller holds no answer yet.
    virtual std::shared_ptr<foundation::ServerTime> GetServerTimeSync() = 0;
};

} // namespace cloud
