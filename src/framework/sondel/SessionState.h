#pragma once
// Inside the SDK: the state a session shares with its requests and players, and the plumbing of the
// identity requests. Not for callers of the SDK.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/Json.h"
#include "core/tasks/Task.h"
#include "engine/net/WebRequest.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel {

struct Session::State {
    IdentitySessionParameters params;
    InitStatus status = InitStatus::NotInitialized;
    std::uint64_t sessionId = 0;
    std::optional<Sondel::AccessToken> accessToken;
    std::string refreshToken;
    std::string encodedEnv;
    std::shared_ptr<Player> player;
    core::Json profileFields = core::Json::object();
    Sondel::RemoteConfig remoteConfig;
    std::shared_ptr<FailureDetails> failure;
    bool remoteLogging = false;
    AttachRequestedCallback attachRequested;
    std::shared_ptr<SondelService::Life> life;
};

namespace detail {

constexpr double kRequestTimeoutSeconds = 30.0;

// ServerUrl + "/" + service + "/" + version + "/apps/" + clientId + "/" + path.
std::string ServiceUrl(const IdentitySessionParameters& params, std::string_view service,
                       std::string_view version, std::string_view path);
std::string EscapePathSegment(std::string_view text);

// A JSON request with the SDK's version header (and the access token when `accessToken` is not empty).
engine::WebRequest JsonRequest(std::string method, std::string url, const core::Json& body,
                               const std::string& accessToken);

// Sends an identity request: `body`'s members follow "env" and "signature" when `withEnvironment`.
// Cancelled by `token` or by the session's disposal.
core::Task<engine::WebResponse> SendIdentity(std::shared_ptr<Session::State> state, std::string method,
                                             std::string path, core::Json body, bool withEnvironment,
                                             bool withAccessToken, core::CancellationToken token);

// The result of a response that is not a success (no answer, or a failed status). Throws
// OperationCanceledException for a cancelled request.
Session::LoginResult FailedResult(const engine::WebResponse& response);
Session::LoginResult FailedResult(Session::ErrorCode code, const std::string& message);
// A success body that cannot be used.
Session::LoginResult BrokenResult(const std::string& message);

// Reads a login answer into the state. Returns the reason when it cannot be used.
std::optional<std::string> ApplyLogin(const std::shared_ptr<Session::State>& state, std::string_view body);
// A player record into a player object (nothing when the record is unusable).
std::shared_ptr<Player> MakePlayer(const std::shared_ptr<Session::State>& state, const core::Json& record);

// Runs a callback, logging what it throws.
void Guarded(std::string_view tag, const std::function<void()>& callback);

// The callback form over a task form: exactly one callback runs when the task ends (none when the
// service `owner` was destroyed meanwhile); a failure's details are readable through the session while
// the failure callback runs.
template <typename R>
core::Task<void> ContinueWith(core::Task<R> task, std::shared_ptr<Session::State> state,
                              std::shared_ptr<SondelService::Life> owner,
                              std::function<void(const R&)> onSuccess, Session::FailureCallback onFailure) {
    std::optional<R> result;
    try {
        R value = co_await task;
        result = std::move(value);
    } catch (...) {
    }
    if (owner->destroyed) co_return;
    if (!result) {
        Guarded("Session", [&] { onFailure(Session::ErrorCode::ErrorOtherReason); });
        co_return;
    }
    if (result->IsSuccessful()) {
        Guarded("Session", [&] { onSuccess(*result); });
        co_return;
    }
    auto details = result->Details;
    if (!details) {
        details = std::make_shared<Session::FailureDetails>();
        details->ErrorCode =
            result->Code == Session::ErrorCode::None ? Session::ErrorCode::ErrorOtherReason : result->Code;
    }
    auto previous = std::exchange(state->failure, details);
    Guarded("Session", [&] { onFailure(details->ErrorCode); });
    state->failure = previous;
}

} // namespace detail
} // namespace Sondel
