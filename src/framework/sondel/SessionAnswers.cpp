/*
 * Turns response text from the identity service into plain values without touching a session. A
 * success body goes through ReadLoginAnswer, which checks the required members first, then picks
 * up the optional ones, and yields either a filled answer or a reason text. A failed response goes
 * through FromResponse, which takes the error code from the HTTP status and adds whatever details
 * the body offers. Both bring numbers into range with ClampedInteger, so odd input ends as a
 * bounded value or an unset field.
 */
#include "framework/sondel/SessionAnswers.h"

#include <algorithm>

#include "framework/sondel/Session.h"

namespace Sondel {
namespace detail {

// A value that is not a number gives low. high must not be negative, because the unsigned branch
// casts it to an unsigned type, where a negative bound would become huge and stop limiting
// anything.
std::int64_t ClampedInteger(const core::Json& value, std::int64_t low, std::int64_t high) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(high) ? high : std::max(low, static_cast<std::int64_t>(v));
    }
    if (value.is_number_integer()) return std::clamp(value.get<std::int64_t>(), low, high);
    if (!value.is_number()) return low;
    const double v = value.get<double>();
    if (!(v > static_cast<double>(low))) return low; // NaN too
    // Equality counts as too large because high may round up as a double: the largest int64
    // becomes 2^63, which the cast below could not represent. Fractions that pass are cut, so 59.9
    // gives 59.
    if (v >= static_cast<double>(high)) return high;
    return static_cast<std::int64_t>(v);
}

std::variant<LoginAnswer, std::string> ReadLoginAnswer(std::string_view text) {
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed.value->is_object()) return std::string("The login answer is not a JSON object");
    const core::Json& body = *parsed.value;
    LoginAnswer answer;
    auto player = body.find("player");
    if (player == body.end() || !player->is_object() || player->empty())
        return std::string("Player's JSON payload is empty");
    auto accessToken = body.find("accessToken");
    if (accessToken == body.end() || !accessToken->is_string() || accessToken->get<std::string>().empty())
        return std::string("Access token is missing in response");
    auto id = player->find("id");
    if (id == player->end() || !id->is_string() || id->get<std::string>().empty())
        return std::string("Player's JSON payload has no id");
    answer.player = *player;
    answer.playerId = id->get<std::string>();
    answer.accessToken = accessToken->get<std::string>();

    if (auto e = body.find("accessTokenExpiresIn"); e != body.end() && e->is_number()) {
        answer.accessTokenLifetimeSeconds = ClampedInteger(*e, 0, kMaxAccessTokenLifetimeSeconds);
        // Set whenever the stored lifetime differs from the one sent: -5 is stored as 0 and sets
        // it, and 3600.5 is stored as 3600 and sets it too, while 3600.0 does not.
        answer.lifetimeClamped = e->is_number_float()
                                     ? e->get<double>() != static_cast<double>(answer.accessTokenLifetimeSeconds)
                                     : *e != core::Json(answer.accessTokenLifetimeSeconds);
    }
    if (auto r = body.find("refreshToken"); r != body.end() && r->is_string())
        answer.refreshToken = r->get<std::string>();
    // A negative, fractional or non-numeric id leaves the field unset, which keeps it distinct
    // from a real id of 0.
    if (auto s = body.find("sessionId"); s != body.end() && s->is_number_unsigned()) {
        answer.sessionId = s->get<std::uint64_t>();
    } else if (s != body.end() && s->is_number_integer() && s->get<std::int64_t>() >= 0) {
        answer.sessionId = static_cast<std::uint64_t>(s->get<std::int64_t>());
    }
    if (auto t = body.find("timeSeconds"); t != body.end() && t->is_number_integer()) {
        // Refused rather than clamped: a clamped time would be a wrong time.
        const bool inRange = t->is_number_unsigned()
                                 ? t->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxBackendSeconds)
                                 : t->get<std::int64_t>() >= 0 && t->get<std::int64_t>() <= kMaxBackendSeconds;
        if (inRange) answer.timeSeconds = t->get<std::int64_t>();
    }
    if (auto s = body.find("timeSignature"); s != body.end() && s->is_string())
        answer.timeSignature = s->get<std::string>();
    if (auto d = body.find("sdkDebugLoggingEnabled"); d != body.end() && d->is_boolean())
        answer.remoteLogging = d->get<bool>();
    static const char* const known[] = {"player",      "accessToken",   "accessTokenExpiresIn",
                                        "refreshToken", "sessionId",     "timeSeconds",
                                        "timeSignature", "sdkDebugLoggingEnabled"};
    // A member read above must also be listed in known, or it would show up in the remote
    // configuration as well. A listed member of the wrong type is dropped rather than passed on.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            answer.rest[it.key()] = it.value();
    }
    return answer;
}

} // namespace detail

Session::ErrorCode Session::ErrorCodeForStatus(long statusCode) {
    switch (statusCode) {
    case 400:
        return ErrorCode::ErrorInvalidParameters;
    case 404:
        return ErrorCode::ErrorPlayerNotFound;
    case 410:
        return ErrorCode::ErrorPlayerDeleted;
    case 401:
    case 403:
        return ErrorCode::ErrorNotAvailable;
    case 460:
        return ErrorCode::ErrorBanned;
    case 573:
        return ErrorCode::ErrorAppDisabled;
    default:
        return ErrorCode::ErrorOtherReason;
    }
}

// The status alone decides the error code, so an empty or malformed body still gives a usable
// result with the text fields empty.
Session::FailureDetails Session::FailureDetails::FromResponse(long statusCode, std::string_view body) {
    FailureDetails details;
    details.ErrorCode = ErrorCodeForStatus(statusCode);
    if (body.empty()) return details;
    auto parsed = core::ParseJson(body);
    if (!parsed || !parsed.value->is_object()) return details;
    const core::Json& json = *parsed.value;
    auto text = [&](const char* key, std::string& field) {
        auto it = json.find(key);
        if (it != json.end() && it->is_string()) field = it->get<std::string>();
    };
    text("message", details.Message);
    text("reasonCode", details.ReasonCode);
    text("playerId", details.PlayerId);
    text("customerId", details.CustomerId);
    // Milliseconds since the Unix epoch. Zero means a ban without end, while a negative, missing
    // or non-numeric value keeps the minimum, meaning no known end. The lower bound of 1 keeps a
    // tiny positive value such as 0.5 from being cut to 0.
    auto until = json.find("bannedUntil");
    if (until != json.end() && until->is_number()) {
        const double ms = until->get<double>();
        if (ms > 0) {
            // Anything past the largest time stands for a ban without end.
            const auto value = detail::ClampedInteger(*until, 1, ToUnixMilliseconds(DateTimeOffsetMaxValue));
            details.BannedUntil = FromUnixMilliseconds(value);
        } else if (ms == 0) {
            details.BannedUntil = DateTimeOffsetMaxValue;
        }
    }
    return details;
}

} // namespace Sondel
