#pragma once
// Faults the backend stand-in plays on demand, from tests and from `pellum --backend-fault`.
#include <optional>
#include <string_view>

namespace services {

enum class SondelBackendFault {
    None,
    Down,         // nothing listens: every connection is refused (a single part: it answers 503)
    Slow,         // requests are accepted and never answered until the fault is cleared or the server stops
    Ban,          // every identity request answers 460 with the ban details
    Deleted,      // restore and login answer 410: the player was deleted
    BadSignature, // the signed backend time and the configuration carry signatures that do not match
    Malformed,    // login and configuration answers are cut off half way (not JSON any more)
};

// The parts of the backend a fault can be limited to.
enum class SondelBackendPart { All, Identity, Configuration, Billing, Privacy };

// The names a command line accepts, for its help text.
inline constexpr const char* kSondelBackendFaultChoices =
    "none|down|slow|ban|deleted|bad-signature|malformed";

// "none", "down", "slow", "ban", "deleted", "bad-signature", "malformed"; nothing for anything else.
std::optional<SondelBackendFault> ParseSondelBackendFault(std::string_view text);
const char* ToString(SondelBackendFault fault);

} // namespace services
