#pragma once
// The parent firm's message signatures, shared by the SDK client and the backend stand-in: HMAC-SHA256
// keyed with the client secret (padded on the right with "=" to 32 characters when shorter) over the
// UTF-8 text, written as Base64 without trailing "=" and with "+" replaced by "-".
#include <string>
#include <string_view>

namespace services {

std::string SignSondelText(std::string_view clientSecret, std::string_view text);

// Decodes `signature` (URL-safe Base64; the standard alphabet is accepted too) and compares its bytes
// with the expected ones in constant time. A signature that does not decode is rejected.
bool VerifySondelSignature(std::string_view clientSecret, std::string_view text, std::string_view signature);

} // namespace services
