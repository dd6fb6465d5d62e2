#include "framework/sondel/TrackingAuthorization.h"

#include "core/tasks/Scheduler.h"
#include "framework/sondel/SondelErrors.h"

namespace Sondel {

TrackingAuthorization::TrackingAuthorization() = default;

TrackingAuthorization::~TrackingAuthorization() {
    Dispose();
}

void TrackingAuthorization::RequestAuthorization(std::function<void(Status)> onComplete) {
    if (!onComplete) throw ArgumentNullException("onComplete");
    std::weak_ptr<bool> disposed = disposed_;
    core::TaskScheduler::Current().PostToMainThread([disposed, onComplete = std::move(onComplete)] {
        auto flag = disposed.lock();
        if (!flag || *flag) return;
        onComplete(Status::Authorized);
    });
}

void TrackingAuthorization::Dispose() {
    *disposed_ = true;
}

} // namespace Sondel
