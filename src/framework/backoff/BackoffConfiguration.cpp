/*
 * Picks the wait before a retry from a configured list by attempt number; the constructor refuses
 * an empty list, which the lookup relies on.
 */
#include "framework/backoff/BackoffConfiguration.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

BackoffStrategy::BackoffStrategy(BackoffConfiguration config) : config_(std::move(config)) {
    if (config_.Delays.empty())
        throw std::invalid_argument("Delays array cannot be null or empty. (Parameter 'Delays')");
}

float BackoffStrategy::GetCurrentDelay() const {
    const auto last = static_cast<std::int32_t>(config_.Delays.size()) - 1;
    // With seven delays, attempt count 9 reads index 6.
    return config_.Delays[static_cast<std::size_t>(std::min(std::max(currentAttempt_, 0), last))];
}

} // namespace framework
