/*
 * Turns a call description into an HTTP request on a session and waits for the answer, and
 * extracts readable text from an error answer. Cancellation leaves as an exception, while other
 * request errors stay inside the returned response.
 */
#include "privacy/sdk/ServiceCall.h"

#include "framework/sondel/SessionState.h"

namespace Sondel::detail {

core::Task<engine::WebResponse> SendServiceCall(std::shared_ptr<Session> session,
                                                std::shared_ptr<SondelService::Life> owner, ServiceCall call,
                                                core::CancellationToken token) {
    std::string path = call.endpoint;
    char separator = '?';
    for (const auto& [key, value] : call.query) {
        // Keys are escaped as well as values. Endpoint "x" with the pairs a=1 and b=2 becomes
        // "x?a=1&b=2"; an empty query adds nothing, not even the question mark.
        path += separator + EscapePathSegment(key) + "=" + EscapePathSegment(value);
        separator = '&';
    }
    // Without an access token the request is still sent, with an empty token string.
    const auto token_ = session->GetAccessToken();
    auto request = JsonRequest(call.method, ServiceUrl(session->GetParams(), call.service, call.version, path),
                               call.body, token_ ? token_->Token : std::string());
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource(
        {token, owner->source.Token(), session->life()->source.Token()});
    auto sending = engine::WebClient::Send(std::move(request), linked.Token());
    engine::WebResponse response = co_await sending;
    linked.Dispose();
    if (response.error == engine::WebRequestError::Cancelled) throw core::OperationCanceledException();
    co_return response;
}

std::string ErrorMessage(const engine::WebResponse& response) {
    if (auto parsed = core::ParseJson(response.body); parsed && parsed.value->is_object()) {
        auto it = parsed.value->find("message");
        // A "message" that is not a string is passed over: {"message":5} comes back as the whole
        // body.
        if (it != parsed.value->end() && it->is_string()) return it->get<std::string>();
    }
    return response.body;
}

} // namespace Sondel::detail
