/*
 * Signs text with HMAC-SHA256 and checks such signatures; both directions take their key from
 * SigningKey, so they agree on how a short secret is padded.
 */
#include "services/sondel/SondelSignature.h"

#include "services/crypto/Crypto.h"

namespace services {
namespace {
std::string SigningKey(std::string_view clientSecret) {
    std::string key(clientSecret);
    // A 10-character secret gets 22 "=" appended; one of 32 or more is used whole.
    if (key.size() < 32) key.append(32 - key.size(), '=');
    return key;
}
} // namespace

std::string SignSondelText(std::string_view clientSecret, std::string_view text) {
    std::string encoded = crypto::Base64Encode(crypto::HmacSha256(SigningKey(clientSecret), text));
    while (!encoded.empty() && encoded.back() == '=')
        encoded.pop_back();
    for (char& c : encoded)
        if (c == '+') c = '-';
    return encoded;
}

bool VerifySondelSignature(std::string_view clientSecret, std::string_view text, std::string_view signature) {
    if (signature.empty()) return false;
    const auto received = crypto::Base64Decode(signature);
    if (!received) return false;
    return crypto::ConstantTimeEquals(*received, crypto::HmacSha256(SigningKey(clientSecret), text));
}

} // namespace services
