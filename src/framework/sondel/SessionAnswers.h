#pragma once
// The identity service's answers read into plain values, before anything of the session changes.
// Everything here is outside input: numbers out of range are clamped, never converted blindly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/json/Json.h"

namespace Sondel::detail {

// The longest access token lifetime taken from an answer; a longer one would be a broken answer.
inline constexpr std::int64_t kMaxAccessTokenLifetimeSeconds = 366LL * 24 * 3600;
// Backend times past 9999-12-31 are not times.
inline constexpr std::int64_t kMaxBackendSeconds = 253402300799LL;

// A JSON number as an integer within [low, high]: out-of-range values (1e30, 2^64 - 1, -1e30) are
// clamped instead of being converted, which would be undefined.
std::int64_t ClampedInteger(const core::Json& value, std::int64_t low, std::int64_t high);

struct LoginAnswer {
    core::Json player;        // an object with a non-empty "id"
    std::string playerId;
    std::string accessToken;  // never empty
    std::int64_t accessTokenLifetimeSeconds = 0;
    bool lifetimeClamped = false;
    std::string refreshToken; // empty: none given
    std::optional<std::uint64_t> sessionId;
    std::optional<std::int64_t> timeSeconds; // within [0, kMaxBackendSeconds]
    std::string timeSignature;
    std::optional<bool> remoteLogging;
    core::Json rest = core::Json::object(); // the members not named above: the remote configuration
};

// A login, register or refresh answer, or the reason it cannot be one.
std::variant<LoginAnswer, std::string> ReadLoginAnswer(std::string_view text);

} // namespace Sondel::detail
