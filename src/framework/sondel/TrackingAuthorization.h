#pragma once
// Permission to track the player for advertising. This platform needs no prompt: the status is
// always Authorized, and a request answers on the SDK's event queue (the next frame).
#include <functional>

#include "core/tasks/Cancellation.h"

namespace Sondel {

class TrackingAuthorization {
public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    TrackingAuthorization();
    ~TrackingAuthorization();
    TrackingAuthorization(const TrackingAuthorization&) = delete;
    TrackingAuthorization& operator=(const TrackingAuthorization&) = delete;

    Status GetStatus() const { return Status::Authorized; }
    // `onComplete(Authorized)` runs on the next frame, unless this object was disposed by then.
    void RequestAuthorization(std::function<void(Status)> onComplete);
    void Dispose();

private:
    core::CancellationTokenSource lifetime_; // cancelled by Dispose or destruction
};

} // namespace Sondel
