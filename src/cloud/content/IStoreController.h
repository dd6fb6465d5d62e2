#pragma once
// Store prices from the cloud.
#include <string>

#include "cloud/content/StoreItem.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace cloud {

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The whole price list of the document the configuration's StoreFetchKey names (`key` does not
    // choose it). An empty list after a log line on any failure, never an error.
    virtual core::Task<StoreItemHolder> FetchStoreItems(std::string key,
                                                        core::CancellationToken cancellation = {}) = 0;
};

} // namespace cloud
