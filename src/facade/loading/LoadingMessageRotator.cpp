/*
 * Picks messages from a list and writes them into a shared text property. The constructor writes
 * the first one, then either a detached interval loop or outside calls to AdvanceMessage bring the
 * next. Dispose ends the loop through its cancellation token.
 */
#include "facade/loading/LoadingMessageRotator.h"

#include "core/tasks/Waits.h"

namespace framework {

LoadingMessageRotator::LoadingMessageRotator(std::shared_ptr<core::ReactiveProperty<std::string>> currentLoadingInfo,
                                             std::vector<std::string> messages,
                                             LoadingMessageSelectionMode selectionMode, float intervalSeconds,
                                             LoadingMessageRotationTriggerMode triggerMode)
    : info_(std::move(currentLoadingInfo)), messages_(std::move(messages)), selectionMode_(selectionMode),
      triggerMode_(triggerMode) {
    // Guarantees at least one message, on which the modulo and the count - 1 bounds in
    // GetNextMessage depend.
    if (messages_.empty()) messages_ = {"Loading..."};
    info_->SetValue(GetNextMessage());
    // With an interval of zero or less no loop starts, and the text changes only through
    // AdvanceMessage.
    if (triggerMode_ == LoadingMessageRotationTriggerMode::IntervalBased && intervalSeconds > 0) {
        loop_ = std::make_unique<core::CancellationTokenSource>();
        IntervalLoop(this, intervalSeconds, loop_->Token()).Forget();
    }
}

LoadingMessageRotator::~LoadingMessageRotator() { Dispose(); }

void LoadingMessageRotator::AdvanceMessage() { info_->SetValue(GetNextMessage()); }

void LoadingMessageRotator::Dispose() {
    if (!loop_) return;
    // Moving the source out first leaves loop_ null, so a second or nested Dispose returns at
    // once.
    auto loop = std::move(loop_);
    loop->Cancel();
    loop->Dispose();
}

std::string LoadingMessageRotator::GetNextMessage() {
    const std::size_t count = messages_.size();
    switch (selectionMode_) {
    case LoadingMessageSelectionMode::Sequential: {
        const std::string& message = messages_[nextIndex_];
        // Wraps around: three messages give the indices 0, 1, 2, 0.
        nextIndex_ = (nextIndex_ + 1) % count;
        return message;
    }
    case LoadingMessageSelectionMode::Random:
        return messages_[std::uniform_int_distribution<std::size_t>(0, count - 1)(random_)];
    case LoadingMessageSelectionMode::UniqueRandom: {
        // Starts a new round once each index was used. Without this the draw below would never
        // find a free index. With three messages the fourth call clears the set, so it may repeat
        // the third message.
        if (used_.size() >= count) used_.clear();
        std::size_t index;
        do {
            index = std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
        } while (used_.count(index));
        used_.insert(index);
        return messages_[index];
    }
    }
    // Reached only for a mode value outside the three cases.
    return messages_.front();
}

core::Task<void> LoadingMessageRotator::IntervalLoop(LoadingMessageRotator* self, double interval,
                                                    core::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        co_await core::Tasks::Delay(interval, token);
        // Checked again after the delay, because the rotator may have been destroyed meanwhile and
        // self must then not be touched.
        if (token.IsCancellationRequested()) co_return;
        self->AdvanceMessage();
    }
}

} // namespace framework
