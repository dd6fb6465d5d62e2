/*
 * Asks for tracking permission through the SDK and turns its callback into a task that can be
 * awaited, with a time limit on top.
 */
#include "privacy/AppTrackingTransparencyService.h"

#include "core/tasks/Combinators.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/sondel/SondelErrors.h"

namespace framework::privacy {
namespace {
TrackingAuthorizationStatus FromSdk(Sondel::TrackingAuthorization::Status status) {
    const int value = static_cast<int>(status);
    // Accepts 0 to 3 and keeps the number, so 2 becomes the enumerator with value 2, while -1 or 4
    // throws.
    if (value < 0 || value > 3) throw Sondel::ArgumentOutOfRangeException("status", "Not a tracking status");
    return static_cast<TrackingAuthorizationStatus>(value);
}
} // namespace

void AttDialogAdapter::Initialize(std::function<void(TrackingAuthorizationStatus)> onComplete) {
    tracking_->RequestAuthorization(
        [onComplete = std::move(onComplete)](Sondel::TrackingAuthorization::Status status) { onComplete(FromSdk(status)); });
}

core::Task<TrackingAuthorizationStatus> AttDialogAdapter::InitializeAsync() {
    // Shared with the callback, so an answer arriving late still finds a live object.
    auto answered = std::make_shared<core::TaskCompletionSource<TrackingAuthorizationStatus>>();
    Initialize([answered](TrackingAuthorizationStatus status) { answered->TrySetResult(status); });
    auto waiting = answered->GetTask();
    const auto status = co_await waiting;
    co_return status;
}

TrackingAuthorizationStatus AttDialogAdapter::GetAttState() const {
    return FromSdk(tracking_->GetStatus());
}

core::Task<TrackingAuthorizationStatus> AppTrackingTransparencyService::RequestApprovalAsync() {
    auto adapter = factory_->Create();
    auto asking = adapter->InitializeAsync();
    auto limited = core::Tasks::TimeoutWithoutException(asking, ApprovalTimeLimitSeconds);
    const bool timedOut = co_await limited;
    // The prompt is not cancelled here; its later answer no longer affects this result.
    if (timedOut) co_return TrackingAuthorizationStatus::NotDetermined;
    // Reached only once the answer is in, so this just fetches it.
    const auto status = co_await asking;
    co_return status;
}

} // namespace framework::privacy
