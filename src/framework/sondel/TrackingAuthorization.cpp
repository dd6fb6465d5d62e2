/*
 * Answers authorization requests through the main thread's queue instead of inside the call, with
 * a cancellation source tying pending answers to this object's life.
 */
#include "framework/sondel/TrackingAuthorization.h"

#include "core/tasks/Scheduler.h"
#include "framework/sondel/SondelErrors.h"

namespace Sondel {

TrackingAuthorization::TrackingAuthorization() = default;

TrackingAuthorization::~TrackingAuthorization() {
    Dispose();
}

void TrackingAuthorization::RequestAuthorization(std::function<void(Status)> onComplete) {
    // An empty callback is rejected here, in the caller's own stack, before anything is queued.
    if (!onComplete) throw ArgumentNullException("onComplete");
    core::TaskScheduler::Current().PostToMainThread(
        [lifetime = lifetime_.Token(), onComplete = std::move(onComplete)] {
            if (lifetime.IsCancellationRequested()) return;
            onComplete(Status::Authorized);
        });
}

void TrackingAuthorization::Dispose() {
    // Cancelling is final: requests made after Dispose are still queued but never answered.
    lifetime_.Cancel();
}

} // namespace Sondel
