#pragma once
// One request of the SDK's billing services to the parent firm's backend, with the session's access
// token, cancelled with the calling service or the session.
#include <memory>
#include <string>

#include "core/json/Json.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/net/WebRequest.h"
#include "framework/sondel/Session.h"

namespace Sondel {

struct BillingRequest {
    std::string method = "GET";
    std::string service;  // "payment", "catalog2"
    std::string version = "1";
    std::string endpoint; // may carry a query ("player/wallet?includeConsumed=true")
    core::Json body;      // null: none
    double timeoutSeconds = 30.0;
};

// A cancelled request throws OperationCanceledException; every other outcome is the response.
core::Task<engine::WebResponse> SendBillingRequest(std::shared_ptr<Session> session, BillingRequest request,
                                                   core::CancellationToken token);

} // namespace Sondel
