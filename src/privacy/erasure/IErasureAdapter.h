#pragma once
// One erasure record of the backend, as the framework hands it out.
#include <cstdint>

#include "privacy/sdk/Eraser.h"

namespace framework::privacy {

class IErasureAdapter {
public:
    virtual ~IErasureAdapter() = default;
    virtual Sondel::Eraser::ErasureState State() const = 0;
    // Seconds since the Unix epoch.
    virtual std::int64_t Created() const = 0;
    virtual std::int64_t LastModified() const = 0;
    virtual std::int64_t ScheduledErasure() const = 0;
};

} // namespace framework::privacy
