/*
 * Provides digests, keyed signatures, password hashing, text encodings and random values as free
 * functions without shared state. HmacSha256 and Pbkdf2Sha256 both sign through HmacSha256Key,
 * which runs on Sha256Stream. RandomToken and NewGuid draw from RandomBytes and then shape the
 * result as text. Base64Decode reports bad input with an empty optional, whereas a failing random
 * source or an invalid iteration count throws.
 */
#include "services/crypto/Crypto.h"

// The digests are OpenSSL's own SHA-1 and SHA-256 cores; HMAC and PBKDF2 are built on them here. OpenSSL's
// one-call digests, HMAC and random bytes go through its algorithm providers, and the first call loads
// and sets those up: half a megabyte of library pages and heap for a few hashes at start.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace services::crypto {

namespace {

// SHA-256 works on 64-byte blocks, and HMAC pads its key to exactly this length.
constexpr std::size_t kSha256Block = 64;

// An incremental hash: any number of Add calls, then one Finish. The context is used up after
// Finish, so each message needs a new stream.
struct Sha256Stream {
    SHA256_CTX ctx;
    Sha256Stream() { SHA256_Init(&ctx); }
    void Add(const void* data, std::size_t size) { SHA256_Update(&ctx, data, size); }
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> Finish() {
        std::array<std::uint8_t, SHA256_DIGEST_LENGTH> out{};
        SHA256_Final(out.data(), &ctx);
        return out;
    }
};

// HMAC (RFC 2104) over SHA-256, with its key pads made once for many messages.
class HmacSha256Key {
public:
    explicit HmacSha256Key(std::string_view key) {
        std::array<std::uint8_t, kSha256Block> block{};
        // A key over 64 bytes is replaced by its 32-byte digest. A shorter one is copied as it is,
        // and the zero-filled rest of the block serves as padding.
        if (key.size() > kSha256Block) {
            Sha256Stream hashed;
            hashed.Add(key.data(), key.size());
            const auto digest = hashed.Finish();
            std::copy(digest.begin(), digest.end(), block.begin());
        } else {
            std::copy(key.begin(), key.end(), block.begin());
        }
        for (std::size_t i = 0; i < kSha256Block; ++i) {
            inner_[i] = static_cast<std::uint8_t>(block[i] ^ 0x36);
            outer_[i] = static_cast<std::uint8_t>(block[i] ^ 0x5c);
        }
        // The block holds the key itself, so it is wiped with a call that the compiler may not
        // optimise away.
        OPENSSL_cleanse(block.data(), block.size());
    }
    ~HmacSha256Key() {
        OPENSSL_cleanse(inner_.data(), inner_.size());
        OPENSSL_cleanse(outer_.data(), outer_.size());
    }
    // Not copyable, so the key pads exist in one place and the destructor wipes them.
    HmacSha256Key(const HmacSha256Key&) = delete;
    HmacSha256Key& operator=(const HmacSha256Key&) = delete;

    // The MAC of the concatenation of `parts`.
    template <typename... Parts>
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> Sign(const Parts&... parts) const {
        // The parts are hashed back to back without separators or lengths, so ("ab", "c") and
        // ("a", "bc") give the same MAC.
        Sha256Stream inner;
        inner.Add(inner_.data(), inner_.size());
        (inner.Add(parts.data(), parts.size()), ...);
        const auto innerDigest = inner.Finish();
        Sha256Stream outer;
        outer.Add(outer_.data(), outer_.size());
        outer.Add(innerDigest.data(), innerDigest.size());
        return outer.Finish();
    }

private:
    std::array<std::uint8_t, kSha256Block> inner_{}, outer_{};
};

} // namespace

Bytes HmacSha256(std::string_view key, std::string_view data) {
    const auto mac = HmacSha256Key(key).Sign(data);
    return Bytes(mac.begin(), mac.end());
}

Bytes Sha256(std::string_view data) {
    Sha256Stream stream;
    stream.Add(data.data(), data.size());
    const auto digest = stream.Finish();
    return Bytes(digest.begin(), digest.end());
}

Bytes Sha1(std::string_view data) {
    Bytes out(SHA_DIGEST_LENGTH);
    SHA_CTX ctx;
    SHA1_Init(&ctx);
    SHA1_Update(&ctx, data.data(), data.size());
    SHA1_Final(out.data(), &ctx);
    return out;
}

// PBKDF2 (RFC 8018) with HMAC-SHA-256: one block is the 32 bytes asked for.
Bytes Pbkdf2Sha256(std::string_view password, const Bytes& salt, int iterations) {
    if (iterations < 1) throw std::runtime_error("PBKDF2 failed");
    const HmacSha256Key key(password);
    // The number of the output block, 1, as four big-endian bytes after the salt. One block is
    // enough for 32 bytes, so no other number is needed.
    const std::array<std::uint8_t, 4> blockIndex{0, 0, 0, 1};
    auto u = key.Sign(salt, blockIndex);
    Bytes out(u.begin(), u.end());
    // Starts at 1 because the signature over the salt was the first iteration; with iterations = 1
    // that signature is the result. Each further round signs the previous one and is XORed into
    // the output.
    for (int i = 1; i < iterations; ++i) {
        u = key.Sign(u);
        for (std::size_t j = 0; j < out.size(); ++j)
            out[j] ^= u[j];
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High half first: 0xAF becomes "af".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0f]);
    }
    return text;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1. "=" is not in either alphabet, so one left in the
// middle of a text is rejected here.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}
} // namespace

std::string Base64Encode(const Bytes& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes. Three
    // bytes become four 6-bit indices: "Man" is 0x4D616E, giving 19, 22, 5, 46, or "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills two characters, the second with four zero bits at its end: "M" becomes
    // "TQ==".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(Bytes(text.begin(), text.end()));
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // Padding only at the end, at most two, and only where it completes a group of four.
    std::size_t padding = 0;
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
        ++padding;
    }
    if (padding > 2) return std::nullopt;
    if (padding > 0 && (text.size() + padding) % 4 != 0) return std::nullopt;
    // A single character beyond the full groups carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = DecodeChar(c);
        if (v < 0) return std::nullopt;
        // Bits shifted out at the top belong to bytes already written, as fewer than 8 are pending
        // between characters. "TR==" yields "M" but leaves the bits 0001, so the check after the
        // loop rejects it, while "TQ==" leaves zeros and passes.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
        }
    }
    // The bits left over must be zero, or the text was not made by an encoder.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

bool ConstantTimeEquals(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size()) return false;
    // An empty vector may have a null data pointer, so the comparison is not called for it.
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The kernel's random source, which OpenSSL's generator would seed itself from.
Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // continues from what is filled. Any other failure throws, and no partly filled buffer is
    // returned.
    while (filled < count) {
        const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("the secure random source failed");
        filled += static_cast<std::size_t>(got);
    }
    return out;
}

// The default 32 bytes encode to 44 characters with one "=", so the token has 43. Base64Decode
// reads it back, since it takes both alphabets and missing padding.
std::string RandomToken(std::size_t bytes) {
    std::string text = Base64Encode(RandomBytes(bytes));
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return text;
}

std::string NewGuid() {
    Bytes b = RandomBytes(16);
    // Sets the version and variant bits of a version 4 GUID and leaves the other 122 random. A
    // byte 6 of 0xAB becomes 0x4B, and byte 8 always starts with 8, 9, a or b in hex.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    const std::string hex = ToHex(b);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20, 12));
}

} // namespace services::crypto
