/*
 * Hashes the text and spells the digest as hexadecimal characters.
 */
#include "cloud/cache/Digest.h"

#include "services/crypto/Crypto.h"

namespace cloud {

std::string Digest::SHA1(std::string_view text) {
    return services::crypto::ToHex(services::crypto::Sha1(text));
}

} // namespace cloud
