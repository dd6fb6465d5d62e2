#pragma once
// A gate for game requests to a backend: a request is sent only while the parent SDK's player is
// logged in, and its outcome goes to the caller's handler. Session headers go only to the configured
// backend; a request to any other address is sent without them.
//
// Run retries a Mandatory or Wallet request that the gate turned down (not logged in), one frame
// apart, until it passes or `timeout` seconds (DefaultGateLimitSeconds when not above 0) of unscaled
// time have gone; the handler then gets the last outcome. The outcome of a request that was sent goes
// to the handler as it is. While the login is still running the gate reports NotLoggedInError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/JsonReader.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/WebRequest.h"
#include "facade/requests/RequestBase.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/ISessionProvider.h"

namespace framework {

class ServerRequestHandler {
public:
    static constexpr const char* Tag = "ServerRequestHandler";
    static constexpr double DefaultGateLimitSeconds = 30.0;
    static constexpr double DefaultRequestTimeoutSeconds = 30.0;

    template <typename T> using Handler = std::function<void(GameRequestError, const T&)>;

    // Serialized switches and the last outcome; nothing reads or writes them.
    bool FailAllRequestResponses = false;
    bool FailRequestSending = false;
    long LastHttpCode = 0;
    std::string LastRequestStatus;

    bool IsLoggedIn = false;
    int ActiveRequests = 0;

    void Construct(std::shared_ptr<core::DiContainer> container,
                   std::shared_ptr<billing::IBillingProvider> sondelBilling,
                   std::shared_ptr<ISessionProvider> sondelSession);

    // The server of requests without an override; empty: the parent firm's backend of the session.
    void SetDefaultServerUrl(std::string url) { defaultServerUrl_ = std::move(url); }

    template <typename T>
    core::Task<void> Run(std::shared_ptr<RequestBase<T>> request, Handler<T> handler, RequestType type,
                         double timeout);
    template <typename T>
    core::Task<void> RunWithLoginFlow(std::shared_ptr<RequestBase<T>> request, Handler<T> handler,
                                      double timeout);

    void Logout() { IsLoggedIn = false; }

    void Log(std::string_view message) const { KorvelLog::Log(Tag, message); }
    void LogWarning(std::string_view message) const { KorvelLog::LogWarning(Tag, message); }
    void LogError(std::string_view message) const { KorvelLog::LogError(Tag, message); }

    // The backend the session belongs to (empty without a session).
    std::string BackendUrl() const;
    // Whether requests to `url` may carry the session's headers: only to the backend's own origin.
    bool MaySendSessionHeaders(const std::string& url) const;

private:
    // The request as it goes out (address, method, body, headers where allowed).
    engine::WebRequest BuildWebRequest(const std::string& url, HttpRequestType type, const std::string& body,
                                       double timeout) const;
    // Sorts a finished transfer into an outcome (NoError for a 2xx answer) and its message.
    static GameRequestError Classify(const engine::WebResponse& response, std::string& message);

    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<billing::IBillingProvider> billing_;
    std::shared_ptr<ISessionProvider> session_;
    std::string defaultServerUrl_;
};

// ---- template members

namespace request_detail {
template <typename T> bool ReadResponse(const std::string& body, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = body;
        return true;
    } else {
        auto parsed = core::ParseJson(body);
        if (!parsed) return false;
        if constexpr (std::is_same_v<T, core::Json>) {
            out = std::move(*parsed.value);
            return true;
        } else {
            if (!parsed.value->is_object()) return false;
            T value{};
            core::Populate(*parsed.value, value, "ServerResponse");
            out = std::move(value);
            return true;
        }
    }
}

inline std::string JoinUrl(std::string base, const std::string& path) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string rest = path;
    while (!rest.empty() && rest.front() == '/')
        rest.erase(rest.begin());
    return base + "/" + rest;
}
} // namespace request_detail

template <typename T>
core::Task<void> ServerRequestHandler::Run(std::shared_ptr<RequestBase<T>> request, Handler<T> handler,
                                           RequestType type, double timeout) {
    const bool mandatory = type == RequestType::Mandatory || type == RequestType::Wallet;
    const double limit = timeout > 0 ? timeout : DefaultGateLimitSeconds;
    const double start = engine::Time::unscaledTime();
    while (true) {
        GameRequestError outcome = GameRequestError::NoError;
        T response{};
        Handler<T> inner = [&outcome, &response](GameRequestError error, const T& value) {
            outcome = error;
            response = value;
        };
        auto pass = RunWithLoginFlow<T>(request, inner, timeout);
        co_await pass;
        // Only the gate's refusals are waited out; what a sent request brought is the caller's to see.
        const bool refused =
            outcome == GameRequestError::SondelError || outcome == GameRequestError::NotLoggedInError;
        if (!refused || !mandatory) {
            handler(outcome, response);
            co_return;
        }
        if (engine::Time::unscaledTime() - start >= limit) {
            LogWarning(fmt::format("[ServerRequestHandler] Gave up on {0} after {1} s: {2}", request->Url,
                                   limit, ToString(outcome)));
            handler(outcome, response);
            co_return;
        }
        // The next pass waits a frame: the login it waits for runs on this loop too.
        co_await core::Tasks::NextFrame();
    }
}

template <typename T>
core::Task<void> ServerRequestHandler::RunWithLoginFlow(std::shared_ptr<RequestBase<T>> request,
                                                        Handler<T> handler, double timeout) {
    Log("[ServerRequestHandler] Start ServerRequest to: " + request->Url +
        ", override Url: " + request->OverrideServerUrl);
    if (!session_) {
        request->SetErrorCode(GameRequestError::NotInitError, "The request handler has no session");
    } else if (session_->LoginState() == LoginStates::LoggedOut) {
        Log("[ServerRequestHandler] Sondel not logged in");
        Log("[ServerRequestHandler] Sondel login retry failed");
        request->SetErrorCode(GameRequestError::SondelError, "");
    } else if (session_->LoginState() != LoginStates::LoggedIn) {
        request->SetErrorCode(GameRequestError::NotLoggedInError, "The login is still running");
    } else {
        const std::string base = request->OverrideServerUrl.empty()
                                     ? (defaultServerUrl_.empty() ? BackendUrl() : defaultServerUrl_)
                                     : request->OverrideServerUrl;
        if (base.empty()) {
            request->SetErrorCode(GameRequestError::NotInitError, "No server to send the request to");
        } else {
            auto web = BuildWebRequest(request_detail::JoinUrl(base, request->Url), request->Type,
                                       request->PostData, timeout);
            auto sending = engine::WebClient::Send(std::move(web));
            const engine::WebResponse answer = co_await sending;
            std::string message;
            const GameRequestError outcome = Classify(answer, message);
            T value{};
            if (outcome == GameRequestError::NoError && !request_detail::ReadResponse(answer.body, value)) {
                request->SetErrorCode(GameRequestError::HttpError, "The response could not be read");
            } else {
                if (outcome == GameRequestError::NoError) request->SetResponseData(std::move(value));
                request->SetErrorCode(outcome, message);
            }
        }
    }
    handler(request->ErrorCode, request->Response);
}

} // namespace framework
