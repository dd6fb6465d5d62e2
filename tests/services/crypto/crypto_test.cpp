/*
 * Holds the crypto functions against OpenSSL, published vectors and their own inverses. The
 * helpers compute OpenSSL's answer for the same input, and the digest, MAC and password tests
 * compare whole byte strings, so a wrong length fails as surely as a wrong byte. Random output has
 * no expected value, so those tests check its size, its form and that two results differ.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "services/crypto/Crypto.h"

using namespace services::crypto;

namespace {

// OpenSSL's own answers, for holding ours against.
Bytes Digest(const EVP_MD* md, const std::string& data) {
    // The buffer starts at the largest size any digest can have and is cut to the length OpenSSL
    // reports, 32 bytes for SHA-256 and 20 for SHA-1.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr), 1);
    out.resize(length);
    return out;
}

Bytes OpenSslHmac(const std::string& key, const std::string& data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(), &length);
    out.resize(length);
    return out;
}

Bytes OpenSslPbkdf2(const std::string& password, const Bytes& salt, int iterations) {
    // The length is fixed at 32 bytes, one SHA-256 block of output, so the function under test
    // must return exactly that many.
    Bytes out(32);
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), iterations, EVP_sha256(), 32, out.data()),
              1);
    return out;
}

// Texts around SHA-256's 64-byte block and its 56-byte padding edge.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    // Padding takes one marker byte and eight length bytes. A text of 55 bytes just fits one block
    // (55 + 9 = 64) and 56 needs a second; in the same way 119 fills two blocks and 120 needs a
    // third.
    for (std::size_t n : {0u, 1u, 3u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string t;
        // The pattern includes zero bytes and bytes above 127, so code that stops at a zero or
        // mishandles signed chars gives a different digest. Adding n makes the first byte depend
        // on the length.
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(static_cast<char>((i * 31 + n) & 0xff));
        texts.push_back(t);
    }
    return texts;
}

} // namespace

TEST(Crypto, DigestsAndMacsMatchOpenSsl) {
    // The same 13 texts serve as data and as keys, so the HMAC comparison covers 169 pairs, the
    // empty key with empty data among them.
    const auto texts = Texts();
    for (const auto& data : texts) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(Sha256(data), Digest(EVP_sha256(), data));
        EXPECT_EQ(Sha1(data), Digest(EVP_sha1(), data));
        // Keys shorter than, as long as and longer than a block (a long key is hashed first).
        for (const auto& key : texts) {
            SCOPED_TRACE(key.size());
            EXPECT_EQ(HmacSha256(key, data), OpenSslHmac(key, data));
        }
    }
}

TEST(Crypto, PasswordHashesMatchOpenSsl) {
    // RFC 7914, section 11: the first 32 bytes of PBKDF2-HMAC-SHA256("passwd", "salt", 1).
    EXPECT_EQ(ToHex(Pbkdf2Sha256("passwd", Bytes{'s', 'a', 'l', 't'}, 1)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    struct Case {
        std::string password;
        Bytes salt;
        int iterations;
    };
    // The cases cover an empty password and salt, the first round that chains onto an earlier one,
    // and a 100-byte password, which is longer than the 64-byte block and so is hashed before use.
    const std::vector<Case> cases = {{"", {}, 1},
                                     {"hunter2", {1, 2, 3, 4, 5, 6, 7, 8}, 2},
                                     {std::string(100, 'p'), Bytes(16, 0xab), 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.size());
        EXPECT_EQ(Pbkdf2Sha256(c.password, c.salt, c.iterations),
                  OpenSslPbkdf2(c.password, c.salt, c.iterations));
    }
}

TEST(Crypto, RandomBytesFillWhatIsAskedFor) {
    EXPECT_TRUE(RandomBytes(0).empty());
    // Larger than one read of the kernel's source is sure to give.
    const Bytes a = RandomBytes(1 << 20), b = RandomBytes(1 << 20);
    ASSERT_EQ(a.size(), 1u << 20);
    // Two equal results of a mebibyte each, or 64 zero bytes in a row at a checked place, are too
    // unlikely to happen by chance.
    EXPECT_NE(a, b);
    // No long run of zeros: every part of the buffer was written.
    for (std::size_t at = 0; at < a.size(); at += 4096)
        EXPECT_NE(Bytes(a.begin() + at, a.begin() + at + 64), Bytes(64, 0)) << at;
}

TEST(Crypto, HmacSha256MatchesThePublishedVector) {
    // RFC 4231, test case 2.
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, Base64RoundTripsEveryLengthAndReadsBothAlphabets) {
    // Lengths up to 39 meet all three remainders: a multiple of three has no padding, one byte
    // left over ends in "==" and two end in "=".
    for (std::size_t n = 0; n < 40; ++n) {
        Bytes data(n);
        for (std::size_t i = 0; i < n; ++i)
            data[i] = static_cast<std::uint8_t>(i * 37 + 251);
        const std::string text = Base64Encode(data);
        EXPECT_EQ(Base64Decode(text), data) << n;
        std::string bare = text;
        while (!bare.empty() && bare.back() == '=')
            bare.pop_back();
        EXPECT_EQ(Base64Decode(bare), data) << "without padding, " << n;
    }
    // Both spell the bytes 0xFB 0xFF: '-' and '+' stand for 62, '_' and '/' for 63. The first also
    // leaves out its padding.
    EXPECT_EQ(Base64Decode("-_8"), Base64Decode("+/8="));
}

TEST(Crypto, Base64RefusesWhatNoEncoderWrites) {
    // "A" carries only 6 bits, less than a byte. "QQ==" would be the letter A, but "QR==" sets one
    // of the four leftover bits, which an encoder leaves at zero. The others have misplaced or
    // incomplete padding, or characters outside the alphabet, a trailing newline included.
    const char* bad[] = {"A", "QQ=A", "Q===", "QR==", "QQ=", "a b", "!!!!", "QUJD\n"};
    for (const char* text : bad)
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Crypto, EqualityNeedsEqualLengthAndBytes) {
    EXPECT_TRUE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2, 3}));
    EXPECT_FALSE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2, 4}));
    EXPECT_FALSE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2}));
    EXPECT_TRUE(ConstantTimeEquals(std::string_view(""), std::string_view("")));
    EXPECT_FALSE(ConstantTimeEquals(std::string_view("abc"), std::string_view("abd")));
}

TEST(Crypto, GuidsAreVersionFourAndDiffer) {
    const std::string a = NewGuid(), b = NewGuid();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(a[i], '-');
    // Position 14 holds the version digit. Position 19 holds the variant, whose top two bits are 1
    // and 0, which leaves 8, 9, a or b; the search also requires lower case.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    // 32 bytes are 256 bits, and at 6 bits a character that makes 42.67, rounded up to 43: the
    // length of Base64 without padding.
    EXPECT_EQ(RandomToken(32).size(), 43u);
}
