#pragma once
// The player's country, looked up once every few days.
#include "cloud/GeoLocation.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace cloud {

class ILocationController {
public:
    virtual ~ILocationController() = default;
    // Never fails: a lookup that cannot be made answers Status "fail".
    virtual core::Task<GeoLocation> GetLocationData(core::CancellationToken cancellation = {}) = 0;
};

} // namespace cloud
