/*
 * Sends one web request and waits for it within a time limit and the caller's cancellation.
 * SendWithin starts the request on a linked token, waits through AnsweredWithin, and cancels the
 * request when that wait ends without an answer.
 */
#include "cloud/TimedWebRequest.h"

#include <functional>

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"

namespace cloud {

namespace {
// Borrows the task by reference, which holds because SendWithin keeps it in its frame while
// awaiting this wait.
core::Task<bool> AnsweredWithin(const core::Task<engine::WebResponse>& sending, double seconds,
                                core::CancellationToken cancellation) {
    std::function<bool()> answered = [&sending] { return sending.IsCompleted(); };
    co_return co_await core::Tasks::WaitUntil(answered, seconds, cancellation);
}
} // namespace

core::Task<TimedWebAnswer> SendWithin(engine::WebRequest request, double seconds, core::CancellationToken cancellation) {
    // The linked source lets a timeout cancel this request without cancelling the caller's token.
    auto source = core::CancellationTokenSource::CreateLinkedTokenSource({cancellation});
    auto sending = engine::WebClient::Send(std::move(request), source.Token());
    auto waited = co_await core::Tasks::Settle(AnsweredWithin(sending, seconds, cancellation));
    if (!waited || !waited.Value()) {
        source.Cancel();
        co_return TimedWebAnswer{std::nullopt, waited.Canceled() ? "the request was cancelled"
                                               : waited ? "no answer within " + std::to_string(static_cast<int>(seconds)) + " seconds"
                                                        : waited.ErrorText()};
    }
    co_return TimedWebAnswer{sending.Result(), {}};
}

} // namespace cloud
