#pragma once
// What the local TCF consent library keeps for a player: the IAB TCF v2 TC string, the additional
// consents string and the player's choice, and the opaque backup text it exports (and the backend
// stand-in keeps for a player who answered on another device).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services::tcf {

struct TcfRecord {
    std::string tcString;     // empty until the player chose
    std::string addtlConsents; // empty until the player chose
    bool accepted = false;    // "accept all" (true) or "reject all"
    bool child = false;       // the choice was made in child mode: no personalised purposes
    std::int64_t updatedMs = 0;

    bool HasChoice() const { return !tcString.empty(); }
};

// The core segment of an IAB TCF v2.2 TC string (base64url, no padding) for a choice made at `nowMs`:
// characters 1 to 6 carry the creation time in deciseconds since the Unix epoch.
std::string EncodeTcString(bool accepted, bool child, std::int64_t nowMs);
// The Additional Consent string of the choice ("2~...~dv.").
std::string EncodeAdditionalConsents(bool accepted);

// A record made now from a choice.
TcfRecord MakeRecord(bool accepted, bool child, std::int64_t nowMs);

// The backup text (JSON) and back; nothing for a text that is not one of ours.
std::string WriteBackup(const TcfRecord& record);
std::optional<TcfRecord> ReadBackup(std::string_view text);

} // namespace services::tcf
