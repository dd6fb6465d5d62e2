#pragma once
// HTTP requests for the game. A request runs on libcurl's multi interface, which the frame loop pumps
// once per frame before the update (no threads); the task completes in the update phase of the frame
// in which the answer arrived. Certificates are checked for https addresses; redirects are not
// followed. Without network reachability a request fails at once with a network error.
//
// A request never throws for a failed transfer: the response says what went wrong. The time-out
// runs on the loop's unscaled clock, so a manual clock decides when a request gives up.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace engine {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

enum class WebRequestError {
    None,      // an answer came (any status code)
    Network,   // no answer: no reachability, refused, reset, bad certificate, bad address
    Timeout,   // no answer within the time limit
    Cancelled, // the caller's token was cancelled, or the loop shut down
};

const char* ToString(WebRequestError error);

struct WebRequest {
    std::string method = "GET";
    std::string url;
    WebHeaders headers;
    std::string body;
    double timeoutSeconds = 30.0; // 0 or less: no limit

    WebRequest() = default;
    WebRequest(std::string method_, std::string url_) : method(std::move(method_)), url(std::move(url_)) {}
    WebRequest& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

struct WebResponse {
    long statusCode = 0; // 0 when no answer came
    WebHeaders headers;  // as received, in order
    std::string body;
    WebRequestError error = WebRequestError::None;
    std::string errorText;

    // An answer came and its status is 2xx.
    bool IsSuccess() const { return error == WebRequestError::None && statusCode >= 200 && statusCode < 300; }
    // The first header of that name (case-insensitive).
    std::optional<std::string> Header(std::string_view name) const;
};

class WebClient {
public:
    // Sends the request. Must be called on the loop's thread while a frame loop exists.
    static core::Task<WebResponse> Send(WebRequest request, core::CancellationToken token = {});

    // How long the pump may wait for socket activity per frame while transfers are in flight and the
    // loop runs on the manual clock: headless runs and tests, whose frames take no real time, still
    // give a real server time to answer. Real loops never wait. Default 10 ms.
    static void SetManualPumpWaitSeconds(double seconds);
    static double ManualPumpWaitSeconds();

    // Transfers in flight on the current loop.
    static std::size_t ActiveCount();
};

// The scheme, host and port of an address ("https://a.example:443"), lower-cased, the port always
// written (the scheme's own when the address gives none); nothing when it has no scheme or host.
std::optional<std::string> UrlOrigin(std::string_view url);

} // namespace engine
