/*
 * Repeats a failing asynchronous call with growing waits until it succeeds or is stopped, keeping
 * one entry per name in a map. CreateExpBackoff registers a retry and starts its loop without
 * awaiting it. A success tells the listeners, one of which removes the map entry, while
 * CancelBackoff and the destructor remove entries themselves before stopping them.
 */
#include "cloud/BackoffCall.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"

namespace cloud {

BackoffCall::ExpBackoff::ExpBackoff(Callback callbackIn, std::string name)
    : callback(std::move(callbackIn)), Name(std::move(name)) {}

void BackoffCall::ExpBackoff::Log(const std::string& message) const {
    core::Log::Info(std::string(TAG) + " - " + message + " :: Name= " + Name +
                    " Attempt= " + std::to_string(attemptCount));
}

core::Task<void> BackoffCall::ExpBackoff::Do() {
    return Loop(shared_from_this());
}

// Static with a shared pointer parameter, so the coroutine keeps its retry alive after the map has
// dropped it.
core::Task<void> BackoffCall::ExpBackoff::Loop(std::shared_ptr<ExpBackoff> self) {
    self->Log("CallBack Started.");
    self->attemptCount = 0;
    while (!self->IsStopped()) {
        // The wait comes before the call, so even the first attempt starts after 1 second and the
        // second 2 seconds after the first has failed.
        const float delay = self->Delays[static_cast<std::size_t>(self->attemptCount)];
        try {
            // Not tied to the retry's token: a wait in progress runs out.
            co_await core::Tasks::Delay(delay);
        } catch (const core::OperationCanceledException&) {
            co_return; // the frame loop is going away
        }
        // A retry stopped during its wait ends here, without one more call.
        if (self->IsStopped()) break;
        self->Log("CallBack Invoked After " + std::to_string(static_cast<int>(delay)) + " Seconds.");
        bool succeeded = false;
        // An exception thrown while creating the task counts as a failed attempt just like one
        // thrown while awaiting it.
        try {
            auto call = self->callback ? self->callback() : core::Task<void>();
            co_await call;
            succeeded = true;
        } catch (...) {
            self->Log("CallBack Failed.");
        }
        if (succeeded) {
            self->Log("CallBack Completed Successfully.");
            // Listeners are told before Stop, which clears them.
            self->RaiseComplete();
            self->Stop();
        } else {
            // The index stops at 6, so from the sixth failure on each wait is 60 seconds.
            self->attemptCount = std::min(self->attemptCount + 1, kLastAttempt);
        }
    }
}

void BackoffCall::ExpBackoff::RaiseComplete() {
    auto listeners = onComplete; // a listener may drop the retry
    for (auto& listener : listeners)
        if (listener) listener(Name);
}

// A call already under way isn't interrupted; if it still succeeds, no listener is left to hear of
// it.
void BackoffCall::ExpBackoff::Stop() {
    Log("CallBack Stopped.");
    cts.Cancel();
    onComplete.clear();
}

BackoffCall::BackoffCall() : expBackoffs_(std::make_shared<Map>()) {}

BackoffCall::~BackoffCall() {
    auto running = *expBackoffs_;
    expBackoffs_->clear();
    for (auto& [name, backoff] : running)
        backoff->Stop();
}

std::shared_ptr<BackoffCall::ExpBackoff> BackoffCall::CreateExpBackoff(Callback callback,
                                                                       const std::string& name) {
    CancelBackoff(name);
    auto backoff = std::make_shared<ExpBackoff>(std::move(callback), name);
    std::weak_ptr<Map> map = expBackoffs_;
    // The listener is stored inside the retry, so a strong pointer here would make the retry own
    // itself.
    std::weak_ptr<ExpBackoff> weakBackoff = backoff;
    backoff->AddOnComplete([map, weakBackoff](const std::string& finished) {
        auto backoffs = map.lock();
        if (!backoffs) return;
        auto it = backoffs->find(finished);
        // Only the entry of this retry: a newer one under the same name stays.
        if (it != backoffs->end() && it->second == weakBackoff.lock()) backoffs->erase(it);
    });
    (*expBackoffs_)[name] = backoff;
    backoff->Do().Forget();
    return backoff;
}

bool BackoffCall::CancelBackoff(const std::string& name) {
    auto it = expBackoffs_->find(name);
    if (it == expBackoffs_->end()) return false;
    core::Log::Info(std::string(TAG) + " - CallBack Cancelled Name = " + name);
    // This copy keeps the retry alive between the erase and Stop.
    auto backoff = it->second;
    expBackoffs_->erase(it);
    backoff->Stop();
    return true;
}

} // namespace cloud
