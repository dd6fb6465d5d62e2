/*
 * Carries the shop's requests over HTTP and hands back the body of a successful, non-empty answer.
 * PostJsonAsync and GetJsonAsync first pass the address through TryPrepareUrl, then run Send once
 * or twice. Send builds the request, decides on the key by comparing origins, logs what went wrong
 * and reports through Answer, where status 0 means that no answer arrived. The key, shop origin
 * and log sink are set at construction and only read afterwards.
 */
#include "billing/webshop/StashTransport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/net/WebRequest.h"

namespace framework::billing {
namespace {

constexpr const char* kKeyHeader = "X-Stash-Api-Key";

// Text made only of blanks comes back empty, which TryPrepareUrl reports as an empty URL.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The patterns run from "://" to the colon before the port, so a longer host such as localhost1
// does not match. The origin text must carry a port to match.
bool IsLoopback(const std::string& origin) {
    for (const char* host : {"://127.0.0.1:", "://localhost:", "://[::1]:"})
        if (origin.find(host) != std::string::npos) return true;
    return false;
}

// https anywhere, or http to this machine.
bool MayCall(const std::optional<std::string>& origin) {
    if (!origin) return false;
    if (origin->starts_with("https://")) return true;
    return origin->starts_with("http://") && IsLoopback(*origin);
}

} // namespace

// An endpoint without a readable origin leaves shopOrigin_ empty, and RequiresApiKey then answers
// false for every address.
StashTransport::StashTransport(std::string apiKey, const std::string& shopEndpoint, LogSink log)
    : apiKey_(std::move(apiKey)), shopOrigin_(engine::UrlOrigin(Trim(shopEndpoint)).value_or("")),
      log_(std::move(log)) {}

std::optional<std::string> StashTransport::TryPrepareUrl(const std::string& url, const std::string& context) const {
    const std::string trimmed = Trim(url);
    if (trimmed.empty()) {
        Log(Level::Error, "Stash " + context + " URL was empty. Check KorvelFrameworkConfigs > Direct IAP settings.");
        return std::nullopt;
    }
    if (!MayCall(engine::UrlOrigin(trimmed))) {
        Log(Level::Error, "Stash " + context + " URL is invalid: '" + trimmed + "'. Please enter a full https:// URL.");
        return std::nullopt;
    }
    return trimmed;
}

bool StashTransport::RequiresApiKey(const std::string& endpoint) const {
    const auto origin = engine::UrlOrigin(Trim(endpoint));
    // An address without an origin gives an empty optional, which never equals a string, so it
    // does not get the key either.
    return !shopOrigin_.empty() && origin == shopOrigin_;
}

// Makes one try. Only a success status with a non-empty body sets ok. The second flag changes
// nothing but the wording and level of the log messages.
core::Task<StashTransport::Answer> StashTransport::Send(std::string method, std::string url, std::string body,
                                                        int timeoutSeconds, bool second) const {
    // The method and URL are passed as named values, not moved, because the key check and the log
    // messages below still read them.
    engine::WebRequest request(method, url);
    // Zero or negative timeouts become one second.
    request.timeoutSeconds = std::max(1, timeoutSeconds);
    if (method == "POST") {
        // The request declares JSON content, so an empty body is sent as an empty object.
        request.body = body.empty() ? "{}" : body;
        request.Header("Content-Type", "application/json");
    }
    if (!apiKey_.empty() && RequiresApiKey(url)) request.Header(kKeyHeader, apiKey_);
    auto sending = engine::WebClient::Send(std::move(request));
    const engine::WebResponse response = co_await sending;
    Answer answer;
    answer.status = response.statusCode;
    if (response.error != engine::WebRequestError::None) {
        Log(Level::Error, second ? fmt::format("Stash HttpClient {} error: {}", method, response.errorText)
                                 : fmt::format("Stash backend {} error: {}", method == "GET" ? "GET" : "request",
                                               response.errorText));
        // Clears any status that came with the transport error, because GetJsonAsync repeats a
        // request only on status 0.
        answer.status = 0;
        co_return answer;
    }
    if (!response.IsSuccess()) {
        // A 404 is logged as a warning for a GET only; for a POST it stays an error.
        const bool notFound = method == "GET" && response.statusCode == 404;
        const std::string reason = response.errorText.empty() ? "HTTP " + std::to_string(response.statusCode)
                                                              : response.errorText;
        if (second)
            Log(notFound ? Level::Warning : Level::Error,
                fmt::format("Stash HttpClient {} {} ({}): {}", method, notFound ? "not found" : "failed",
                            response.statusCode, reason));
        else if (method == "GET")
            Log(notFound ? Level::Warning : Level::Error,
                fmt::format("Stash backend GET {} ({}): {}", notFound ? "not found" : "failed", response.statusCode,
                            reason));
        else
            Log(Level::Error, fmt::format("Stash backend request failed ({}): {}", response.statusCode, reason));
        co_return answer;
    }
    // The status is kept while ok stays false, so an empty 200 answer ends a GET but makes a POST
    // try again.
    if (response.body.empty()) {
        Log(second ? Level::Error : Level::Warning,
            second ? fmt::format("Stash HttpClient {} failed ({}): {}", method, response.statusCode, "empty body")
                   : std::string("Stash backend returned empty response."));
        co_return answer;
    }
    answer.ok = true;
    answer.body = response.body;
    co_return answer;
}

core::Task<std::optional<std::string>> StashTransport::PostJsonAsync(std::string url, core::Json payload,
                                                                      int timeoutSeconds) {
    auto prepared = TryPrepareUrl(url, "checkout generation");
    if (!prepared) co_return std::nullopt;
    const std::string body = payload.is_null() ? "{}" : core::WriteJson(payload);
    auto first = Send("POST", *prepared, body, timeoutSeconds, false);
    const Answer answer = co_await first;
    if (answer.ok) co_return answer.body;
    // Reached after every kind of failed first try: no answer, an error status or an empty body.
    // The second try sends the same body with the same timeout.
    Log(Level::Warning, "Stash backend POST failed; trying once more with the HTTP client.");
    auto second = Send("POST", *prepared, body, timeoutSeconds, true);
    const Answer retried = co_await second;
    if (retried.ok) co_return retried.body;
    co_return std::nullopt;
}

core::Task<std::optional<std::string>> StashTransport::GetJsonAsync(std::string url, int timeoutSeconds) {
    auto prepared = TryPrepareUrl(url, "purchase verification");
    if (!prepared) co_return std::nullopt;
    auto first = Send("GET", *prepared, {}, timeoutSeconds, false);
    const Answer answer = co_await first;
    if (answer.ok) co_return answer.body;
    // The server answered (404 included): asking again changes nothing.
    if (answer.status > 0) co_return std::nullopt;
    Log(Level::Warning, "Stash backend GET failed; trying once more with the HTTP client.");
    auto second = Send("GET", *prepared, {}, timeoutSeconds, true);
    const Answer retried = co_await second;
    if (retried.ok) co_return retried.body;
    co_return std::nullopt;
}

} // namespace framework::billing
