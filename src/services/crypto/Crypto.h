#pragma once
// Hashes, message signatures, Base64 and random values for the SDK client and the stand-in servers.
// Nothing here logs its inputs: keys and tokens pass through it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes HmacSha256(std::string_view key, std::string_view data);
Bytes Sha256(std::string_view data);
// For names only (the file cache's entry names), never for security.
Bytes Sha1(std::string_view data);
// A password hash: PBKDF2 with HMAC-SHA-256, 32 bytes.
Bytes Pbkdf2Sha256(std::string_view password, const Bytes& salt, int iterations);
std::string ToHex(const Bytes& bytes);

// Standard alphabet with "=" padding.
std::string Base64Encode(const Bytes& bytes);
std::string Base64Encode(std::string_view text);
// Accepts the standard and the URL-safe alphabet ("-" and "_" for "+" and "/"), with or without
// padding. Nothing for any other character, a misplaced "=", or an impossible length.
std::optional<Bytes> Base64Decode(std::string_view text);

// Compares in time that depends only on the lengths, never on where the contents differ.
bool ConstantTimeEquals(const Bytes& a, const Bytes& b);
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Bytes from the system's secure random source.
Bytes RandomBytes(std::size_t count);
// A random token of `bytes` random bytes in URL-safe Base64 without padding.
std::string RandomToken(std::size_t bytes = 32);
// A random (version 4) GUID in its 36-character form, lower case.
std::string NewGuid();

} // namespace services::crypto
