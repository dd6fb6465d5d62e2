#pragma once
#include <cstdint>
#include <vector>

namespace framework {

struct BackoffConfiguration {
    // Seconds to wait before each attempt, in order; the last one repeats.
    std::vector<float> Delays{1, 2, 5, 10, 25, 45, 60};
    // 0 or below: no limit.
    std::int32_t MaxAttempts = 0;
};

class BackoffStrategy {
public:
    // Throws std::invalid_argument when the delay list is empty.
    explicit BackoffStrategy(BackoffConfiguration config);

    bool HasExceededMaxAttempts() const {
        return config_.MaxAttempts > 0 && currentAttempt_ >= config_.MaxAttempts;
    }
    std::int32_t GetCurrentAttempt() const { return currentAttempt_; }
    float GetCurrentDelay() const;
    void IncrementAttempt() { ++currentAttempt_; }
    void Reset() { currentAttempt_ = 0; }
    const BackoffConfiguration& Configuration() const { return config_; }

private:
    BackoffConfiguration config_;
    std::int32_t currentAttempt_ = 0;
};

} // namespace framework
