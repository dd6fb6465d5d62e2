/*
 * Talks to the erasure service for one session and turns its HTTP answers into typed results. Each
 * of the three async operations goes through Call, which yields an Answer: either a response, or a
 * code and message when the session is gone. The operation then picks out the statuses it accepts
 * and passes the rest to Failed. The callback forms wrap the async ones in DeliverLater, which
 * reports through the callbacks unless the service has been destroyed or the call was cancelled.
 * Problems can surface in two ways, as a result with a code or as an exception from the awaited
 * task, and DeliverLater merges both into the error callback.
 */
#include "privacy/sdk/Eraser.h"

#include <stdexcept>

#include "core/json/Json.h"
#include "core/tasks/Waits.h"
#include "framework/sondel/Analytics.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/Logger.h"
#include "privacy/sdk/ServiceCall.h"

namespace Sondel {

// What Call hands back. While sent is false, code and message explain why there is no response.
// Once sent is true they keep their defaults, and the outcome has to be read from response.
struct Eraser::Answer {
    bool sent = false;
    engine::WebResponse response;
    ErrorCode code = ErrorCode::None;
    std::string message;
};

namespace {

// The outcome of a failed call: no answer is a network error, an unexpected status carries its body.
void Fail(Eraser::ErrorCode& code, std::string& message, const engine::WebResponse& response) {
    // The transport error is tested first, because a status and body mean something only when an
    // answer arrived. A 503 with the body "busy" gives OtherError and "busy".
    if (response.error != engine::WebRequestError::None) {
        code = Eraser::ErrorCode::NetworkError;
        message = response.errorText;
    } else {
        code = Eraser::ErrorCode::OtherError;
        message = response.body;
    }
}

// A call's result when it did not answer as hoped: the answer's code and message, or those of the
// failed call once it was sent.
template <typename Result, typename Answer> Result Failed(Result result, const Answer& answer) {
    // The answer's own code is copied first and then overwritten if a response exists. For a
    // disposed session it stays OtherError with "Session was disposed"; for a sent call the
    // default None is replaced by what Fail derives.
    result.Code = answer.code;
    result.DebugMessage = answer.message;
    if (answer.sent) Fail(result.Code, result.DebugMessage, answer.response);
    return result;
}

// Bridges a task to callbacks without blocking the caller. It works for both result types, which
// is why the success test is chosen at compile time further down.
template <typename Result, typename Success>
void DeliverLater(core::Task<Result> task, std::shared_ptr<SondelService::Life> life, Success onSuccess,
                  Eraser::ErrorCallback onError) {
    // The lambda is a coroutine and captures nothing: its state comes in as parameters, which are
    // copied into the coroutine frame. Captures would live in the temporary lambda object, which
    // is gone after this statement while the coroutine may still be suspended.
    [](core::Task<Result> task, std::shared_ptr<SondelService::Life> life, Success onSuccess,
       Eraser::ErrorCallback onError) -> core::Task<void> {
        // Never inside the call, also when the outcome is known at once.
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        // Stays empty when the task throws, and failure then holds the exception's text. The
        // callbacks run after the try block, so an exception from a callback is not mistaken for a
        // failure of the call.
        std::optional<Result> result;
        std::string failure;
        try {
            Result value = co_await task;
            result = std::move(value);
        } catch (const core::OperationCanceledException&) {
            co_return; // a cancelled call reports nothing
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The service may have been destroyed during the await. The shared life record outlives
        // it, so the flag can still be read here, and the callbacks are dropped.
        if (life->destroyed) co_return;
        detail::Guarded(Eraser::Tag, [&] {
            // A thrown error has no code of its own, so a malformed payload arrives as OtherError
            // with the text "Malformed payload".
            if (!result) return onError(Eraser::ErrorCode::OtherError, failure);
            if constexpr (std::is_same_v<Result, Eraser::EraserOperationResult>) {
                // IsSuccessful() includes the check that Erasure holds a value, so it must come
                // before the dereference.
                if (result->IsSuccessful()) return onSuccess(*result->Erasure);
                onError(result->Code, result->DebugMessage);
            } else {
                if (result->IsSuccessful) return onSuccess();
                onError(result->Code, result->DebugMessage);
            }
        });
    }(std::move(task), std::move(life), std::move(onSuccess), std::move(onError))
        .Forget();
}

// Matches the service's state names exactly, including case. Any other text reads as
// StateNotScheduled instead of failing the parse.
Eraser::ErasureState ParseState(const std::string& text) {
    if (text == "SCHEDULED") return Eraser::ErasureState::StateScheduled;
    if (text == "IN_PROGRESS") return Eraser::ErasureState::StateInProgress;
    if (text == "SUCCEEDED") return Eraser::ErasureState::StateSucceeded;
    if (text == "FAILED") return Eraser::ErasureState::StateFailed;
    return Eraser::ErasureState::StateNotScheduled;
}

} // namespace

Eraser::Eraser(std::shared_ptr<Session> session) : SondelService("Eraser"), session_(std::move(session)) {
    // Tests the member, because the parameter has already been moved from.
    if (!session_) throw ArgumentNullException("session");
}

Eraser::~Eraser() = default;

std::optional<Eraser::Erasure> Eraser::ParseErasure(std::string_view body) {
    auto parsed = core::ParseJson(body);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    const core::Json& j = *parsed.value;
    // Presence is checked for all keys before any of them is indexed, as the type checks below
    // read the object through a const reference.
    for (const char* key : {"state", "created", "lastModified", "scheduledErasure"})
        if (!j.contains(key)) return std::nullopt;
    if (!j["state"].is_string() || !j["created"].is_number() || !j["lastModified"].is_number() ||
        !j["scheduledErasure"].is_number())
        return std::nullopt;
    // Converts the service's milliseconds to the seconds that Erasure stores. Integers stay in
    // integer arithmetic, so 1700000000999 becomes 1700000000 and -1500 becomes -1; a fractional
    // number is divided as a double and then cut.
    auto seconds = [&](const char* key) {
        const auto& v = j[key];
        // Milliseconds, truncated towards zero.
        return v.is_number_integer() ? v.get<std::int64_t>() / 1000 : static_cast<std::int64_t>(v.get<double>() / 1000);
    };
    Erasure erasure;
    erasure.State = ParseState(j["state"].get<std::string>());
    erasure.Created = seconds("created");
    erasure.LastModified = seconds("lastModified");
    erasure.ScheduledErasure = seconds("scheduledErasure");
    return erasure;
}

// The shared path of all three operations. It does not judge the status, since what counts as
// success differs between them. Pass a null analyticsEvent for a call that should not be recorded.
core::Task<Eraser::Answer> Eraser::Call(std::string method, std::string endpoint, const char* analyticsEvent,
                                        core::CancellationToken cancel) {
    ThrowIfDisposed();
    Answer answer;
    // Checked before the event is logged, so a call refused for a dead session leaves no analytics
    // entry. It is reported as an answer and not as an exception.
    if (!session_->IsAlive()) {
        Native::Logger::Log(Tag, "Can't perform request - session was disposed!");
        answer.code = ErrorCode::OtherError;
        answer.message = "Session was disposed";
        co_return answer;
    }
    // Logged before sending, so the event counts attempts and not confirmed changes.
    if (analyticsEvent) Analytics::LogStatic("gdpr_api", core::Json{{"gdpr_event", analyticsEvent}});
    detail::ServiceCall call;
    // The method parameter is empty-handed after this move, so the body check below has to read
    // call.method.
    call.method = std::move(method);
    call.service = "erasure";
    call.version = "1";
    call.endpoint = std::move(endpoint);
    // A request that changes something carries a body, if only an empty one (the length must be told).
    if (call.method != "GET") call.body = core::Json::object();
    auto sending = detail::SendServiceCall(session_, life(), std::move(call), cancel);
    engine::WebResponse response = co_await sending;
    answer.response = std::move(response);
    // Set after the response is in. If the await throws, for example on cancellation, no Answer is
    // returned at all.
    answer.sent = true;
    co_return answer;
}

core::Task<Eraser::EraserOperationResult> Eraser::RequestErasureAsync(core::CancellationToken cancel) {
    auto calling = Call("PUT", "player/erase", "erasure_requested", cancel);
    const Answer answer = co_await calling;
    EraserOperationResult result;
    const long status = answer.response.statusCode;
    if (answer.sent && answer.response.error == engine::WebRequestError::None && (status == 200 || status == 204)) {
        result.Erasure = ParseErasure(answer.response.body);
        // An accepted status with a body that ParseErasure rejects ends the task with an
        // exception, so callers of the async form must expect one besides the result's code.
        if (!result.Erasure) throw std::runtime_error("Malformed payload");
        co_return result;
    }
    co_return Failed(std::move(result), answer);
}

core::Task<Eraser::EraserOperationResult> Eraser::GetErasureStateAsync(core::CancellationToken cancel) {
    auto calling = Call("GET", "player", nullptr, cancel);
    const Answer answer = co_await calling;
    EraserOperationResult result;
    const bool answered = answer.sent && answer.response.error == engine::WebRequestError::None;
    // For a lookup, 404 means the player has no erasure record, which is a valid answer. The
    // default Erasure says so: StateNotScheduled with all times zero.
    if (answered && answer.response.statusCode == 404) {
        result.Erasure = Erasure{};
        co_return result;
    }
    if (answered && answer.response.statusCode == 200) {
        result.Erasure = ParseErasure(answer.response.body);
        if (!result.Erasure) throw std::runtime_error("Malformed payload");
        co_return result;
    }
    co_return Failed(std::move(result), answer);
}

core::Task<Eraser::CancelErasureOperationResult> Eraser::CancelErasureAsync(core::CancellationToken cancel) {
    auto calling = Call("PUT", "player/cancel", "erasure_canceled", cancel);
    const Answer answer = co_await calling;
    CancelErasureOperationResult result;
    const long status = answer.response.statusCode;
    // The body is not read here, as success carries no record. A refusal keeps its body in
    // DebugMessage, and ErasureDialog searches that text.
    if (answer.sent && answer.response.error == engine::WebRequestError::None && (status == 200 || status == 204)) {
        result.IsSuccessful = true;
        co_return result;
    }
    co_return Failed(std::move(result), answer);
}

// Misuse is thrown straight at the caller, before the request is created. Failures after that
// point go to onError.
void Eraser::RequestErasure(SuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    DeliverLater(RequestErasureAsync(), life(), std::move(onSuccess), std::move(onError));
}

void Eraser::GetErasureState(SuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    DeliverLater(GetErasureStateAsync(), life(), std::move(onSuccess), std::move(onError));
}

void Eraser::CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    DeliverLater(CancelErasureAsync(), life(), std::move(onSuccess), std::move(onError));
}

const char* ToString(Eraser::ErasureState state) {
    switch (state) {
    case Eraser::ErasureState::StateNotScheduled: return "StateNotScheduled";
    case Eraser::ErasureState::StateScheduled: return "StateScheduled";
    case Eraser::ErasureState::StateInProgress: return "StateInProgress";
    case Eraser::ErasureState::StateSucceeded: return "StateSucceeded";
    case Eraser::ErasureState::StateFailed: return "StateFailed";
    }
    // Reached for a value outside the enumerators. The switch has no default, so a compiler can
    // warn when a new state is added without a name.
    return "StateNotScheduled";
}

const char* ToString(Eraser::ErrorCode code) {
    switch (code) {
    case Eraser::ErrorCode::None: return "None";
    case Eraser::ErrorCode::NetworkError: return "NetworkError";
    case Eraser::ErrorCode::OtherError: return "OtherError";
    }
    return "OtherError";
}

} // namespace Sondel
