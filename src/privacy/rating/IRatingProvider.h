#pragma once
// The store-review prompt.
#include <cstdint>

namespace framework::rating {

class IRatingProvider {
public:
    virtual ~IRatingProvider() = default;

    virtual bool IsReady() const = 0;
    // True when this call started the review flow for a newly reached level threshold.
    virtual bool OnReadyToShowRating(std::int32_t completedLevel) = 0;
    // Starts the review flow at once, without a threshold check.
    virtual void ForceShow() = 0;
};

} // namespace framework::rating
