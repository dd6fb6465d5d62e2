/*
 * Turns a BillingRequest into a web request, sends it and hands back the response, HTTP errors
 * included. Address and access token are read from the session's state when the call starts.
 */
#include "billing/sdk/BillingRequest.h"

#include "framework/sondel/SessionState.h"

namespace Sondel {

core::Task<engine::WebResponse> SendBillingRequest(std::shared_ptr<Session> session, BillingRequest request,
                                                   core::CancellationToken token) {
    const auto& state = session->state();
    const std::string accessToken = state->accessToken ? state->accessToken->Token : std::string();
    auto web = detail::JsonRequest(request.method,
                                   detail::ServiceUrl(state->params, request.service, request.version,
                                                      request.endpoint),
                                   request.body, accessToken);
    web.timeoutSeconds = request.timeoutSeconds;
    // The linked source must stay alive until the send has ended, so it is disposed only after the
    // wait.
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource({token, state->life->source.Token()});
    auto sending = engine::WebClient::Send(std::move(web), linked.Token());
    engine::WebResponse response = co_await sending;
    linked.Dispose();
    // Cancellation becomes an exception here, so callers need not look for it in the response.
    if (response.error == engine::WebRequestError::Cancelled) throw core::OperationCanceledException();
    co_return response;
}

} // namespace Sondel
