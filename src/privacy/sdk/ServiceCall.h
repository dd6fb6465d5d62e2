#pragma once
// Inside the SDK's privacy clients: one call of a backend service on the player's session. The
// address is the identity server, "/", the service, "/", its version, "/apps/", the client id, "/",
// the endpoint, then the query; the call carries the session's access token.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json/Json.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/net/WebRequest.h"
#include "framework/sondel/Session.h"

namespace Sondel::detail {

struct ServiceCall {
    std::string method = "GET";
    std::string service;
    std::string version = "1";
    std::string endpoint;
    std::vector<std::pair<std::string, std::string>> query; // values are URL-encoded here
    core::Json body;                                        // null: no body
};

// Cancelled by `token`, by the disposal of `owner` or of the session: the call then throws
// OperationCanceledException. A missing answer is a response with its error set.
core::Task<engine::WebResponse> SendServiceCall(std::shared_ptr<Session> session,
                                                std::shared_ptr<SondelService::Life> owner, ServiceCall call,
                                                core::CancellationToken token);

// The "message" of a JSON error body, else the body itself.
std::string ErrorMessage(const engine::WebResponse& response);

} // namespace Sondel::detail
