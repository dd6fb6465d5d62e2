/*
 * The rotator shares the text property with its readers and owns its message list and selection
 * state. Its interval loop holds a plain pointer back to it, so the loop has to be cancelled
 * before the object goes away; the destructor does this through Dispose.
 */
#pragma once
// Writes one loading message after another into the initializer's loading-info text, on an interval
// or each time the initializer advances it.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/reactive/ReactiveProperty.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/config/LoadingMessageSelectionMode.h"

namespace framework {

// StepBased starts no loop, so the owner has to call AdvanceMessage.
enum class LoadingMessageRotationTriggerMode { IntervalBased = 0, StepBased = 1 };

class LoadingMessageRotator {
public:
    LoadingMessageRotator(std::shared_ptr<core::ReactiveProperty<std::string>> currentLoadingInfo,
                          std::vector<std::string> messages, LoadingMessageSelectionMode selectionMode,
                          float intervalSeconds, LoadingMessageRotationTriggerMode triggerMode);
    ~LoadingMessageRotator();
    // The running loop keeps this object's address, so it must be neither copied nor moved.
    LoadingMessageRotator(const LoadingMessageRotator&) = delete;
    LoadingMessageRotator& operator=(const LoadingMessageRotator&) = delete;

    void AdvanceMessage();
    void Dispose();

private:
    std::string GetNextMessage();
    static core::Task<void> IntervalLoop(LoadingMessageRotator* self, double interval, core::CancellationToken token);

    std::shared_ptr<core::ReactiveProperty<std::string>> info_;
    std::vector<std::string> messages_;
    LoadingMessageSelectionMode selectionMode_;
    LoadingMessageRotationTriggerMode triggerMode_;
    std::mt19937 random_{std::random_device{}()};
    // Used by Sequential only; stays below messages_.size().
    std::size_t nextIndex_ = 0;
    // Indices already shown in the current UniqueRandom round.
    std::set<std::size_t> used_;
    // Null when no loop was started and after Dispose.
    std::unique_ptr<core::CancellationTokenSource> loop_;
};

} // namespace framework
