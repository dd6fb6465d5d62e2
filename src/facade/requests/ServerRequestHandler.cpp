/*
 * Builds outgoing game requests and sorts their results into outcomes. RunWithLoginFlow takes its
 * fallback address from BackendUrl, has BuildWebRequest assemble the transfer and hands the answer
 * to Classify. The session is asked again for each request, so address and headers follow its
 * current adapter.
 */
#include "facade/requests/ServerRequestHandler.h"

namespace framework {

const char* ToString(GameRequestError error) {
    switch (error) {
    case GameRequestError::NoError:
        return "NoError";
    case GameRequestError::SondelError:
        return "SondelError";
    case GameRequestError::NotLoggedInError:
        return "NotLoggedInError";
    case GameRequestError::HttpError:
        return "HttpError";
    case GameRequestError::TimeoutError:
        return "TimeoutError";
    case GameRequestError::ServerError:
        return "ServerError";
    case GameRequestError::NotInitError:
        return "NotInitError";
    case GameRequestError::NetworkError:
        return "NetworkError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "NoError";
}

const char* ToString(HttpRequestType type) {
    switch (type) {
    case HttpRequestType::GET:
        return "GET";
    case HttpRequestType::POST:
        return "POST";
    case HttpRequestType::DELETE:
        return "DELETE";
    }
    return "GET";
}

void ServerRequestHandler::Construct(std::shared_ptr<core::DiContainer> container,
                                     std::shared_ptr<billing::IBillingProvider> sondelBilling,
                                     std::shared_ptr<ISessionProvider> sondelSession) {
    // Held weakly: the container owns this handler.
    container_ = container;
    billing_ = std::move(sondelBilling);
    session_ = std::move(sondelSession);
}

// No session, no adapter and an exception all give an empty address, which RunWithLoginFlow
// reports as NotInitError when no other server is set.
std::string ServerRequestHandler::BackendUrl() const {
    if (!session_) return {};
    try {
        auto adapter = session_->Get();
        return adapter ? adapter->GetParams().ServerUrl : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// Both addresses must yield an origin and the two must be equal; a request with an override server
// is held to the same test.
bool ServerRequestHandler::MaySendSessionHeaders(const std::string& url) const {
    const auto backend = engine::UrlOrigin(BackendUrl());
    const auto target = engine::UrlOrigin(url);
    return backend && target && *backend == *target;
}

engine::WebRequest ServerRequestHandler::BuildWebRequest(const std::string& url, HttpRequestType type,
                                                         const std::string& body, double timeout) const {
    engine::WebRequest web(ToString(type), url);
    // A timeout of 0 or below means the default of 30 seconds, not an endless wait.
    web.timeoutSeconds = timeout > 0 ? timeout : DefaultRequestTimeoutSeconds;
    // A GET goes out without its PostData, even when that is filled.
    if (type != HttpRequestType::GET && !body.empty()) {
        web.body = body;
        web.Header("Content-Type", "application/json");
    }
    if (MaySendSessionHeaders(url)) {
        try {
            if (auto adapter = session_->Get()) {
                for (const auto& line : adapter->GetRequestHeaders()) {
                    // Only the first colon splits the line: "X-Key:  a:b" becomes the name "X-Key"
                    // and the value "a:b". A line without a colon is skipped.
                    const auto colon = line.find(':');
                    if (colon == std::string::npos) continue;
                    std::string value = line.substr(colon + 1);
                    while (!value.empty() && value.front() == ' ')
                        value.erase(value.begin());
                    web.Header(line.substr(0, colon), value);
                }
            }
        } catch (const std::exception&) {
        }
    }
    return web;
}

// Transfer errors are sorted first, because the status code counts only when the transfer itself
// succeeded. A cancelled transfer is reported as a network error. On success the message is left
// untouched.
GameRequestError ServerRequestHandler::Classify(const engine::WebResponse& response, std::string& message) {
    switch (response.error) {
    case engine::WebRequestError::Timeout:
        message = response.errorText;
        return GameRequestError::TimeoutError;
    case engine::WebRequestError::Network:
    case engine::WebRequestError::Cancelled:
        message = response.errorText;
        return GameRequestError::NetworkError;
    case engine::WebRequestError::None:
        break;
    }
    if (response.statusCode >= 200 && response.statusCode < 300) return GameRequestError::NoError;
    message = "HTTP " + std::to_string(response.statusCode);
    // 204 has already returned NoError above; here 404 becomes HttpError and 503 ServerError,
    // while an unfollowed 302 also counts as HttpError.
    return response.statusCode >= 500 ? GameRequestError::ServerError : GameRequestError::HttpError;
}

} // namespace framework
